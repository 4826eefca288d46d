// The run's shared state (see run_state.h). The clock and the interrupt
// hooks are defined with the run loop that drives them (interp/run/runctl.cpp).
#include "interp/program/run_state.h"

RunStateCell RunState{kStopped};
bool Paused = false;
int64_t WaitUntil = 0;
int64_t InterruptedWait = 0;
int64_t TimerBase = 0;
int StepRan = 0;
int ResumeStatement = -1;
int64_t TraceNextTime = 0;
Text PreparedText;
bool CheckMode = false;
bool ChainKeepVariables = false;
Text CmdLine;
bool CmdLineErased = false;
Text PendingCmdLine;
int ProgramFlashSlot = 0;
int PendingFlashSlot = 0;
bool BootselMode = false;
int CurrentStatement = 0;
int NextStatement = 0;
bool JumpTaken = false;
int DeferredAction = kDeferNone;
bool DeferredChainKeep = false;
EditorFocusHook FocusCodeEditorHook = nullptr;
int MmErrNo = 0;
Text MmErrMsg;
int MmErrLine = 0;
bool OnErrorIgnore = false;
int OnErrorSkipCount = 0;
bool OnErrorSkipJustSet = false;
uint64_t OnErrorSettings = 0;
bool InInterrupt = false;
bool InterruptViaLabel = false;
int PrepareProblemLine = 0;
Text PrepareProblemMessage;
Text LastEndStatus;
