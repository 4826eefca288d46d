// What the interpreter and the IDE shell call or read of check and deploy.
#pragma once
#include "deploy/checker.h"  // CheckProgram, AddProblemOnce, the problem list
#include "deploy/monitor.h"  // MonitorMode, StopMonitoring, SendToRealPico, PollRealPico
#include "interp/program/text.h"
