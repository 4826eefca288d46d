// The stack of the thread that runs programs. Evaluation recurses: each level
// of brackets or FUNCTION call inside an expression takes about 1.1 KB of
// native stack, a FUNCTION's own expressions count their nesting afresh, and
// FUNCTIONs nest 64 deep, so a legal program can need far more than the 8 MB
// a process's main thread gets.
#pragma once
#include <cstddef>
#include <functional>

constexpr size_t kProgramStackBytes = size_t(512) << 20;

// Runs body on a new thread with kProgramStackBytes of stack and waits for it
// to end, giving body's result. When no such thread can be made, body runs on
// the calling thread. Side work started before is waited for too.
int RunWithProgramStack(const std::function<int()>& body);

// Starts work on a side thread with a heap of its own, to run while the
// program's thread starts; the next RunWithProgramStack waits for it. A call
// while side work is pending does nothing. Call it from the thread that calls
// RunWithProgramStack, or before main from a constructor, so that the work
// overlaps the process's own start-up.
void StartSideWork(std::function<void()> work);
