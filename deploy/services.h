// What the interpreter calls or reads of check and deploy.
#pragma once
#include "deploy/checker.h"  // CheckProgram, AddProblemOnce, the problem list
#include "interp/text.h"

extern bool MonitorMode;  // the console monitors a real Pico

void StopMonitoring(const Text& reason);
void SendToRealPico(const Text& text);
