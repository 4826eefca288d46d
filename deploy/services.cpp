// Stand-ins for the parts of check and deploy that are not built yet.
#include "deploy/services.h"

bool MonitorMode = false;

void StopMonitoring(const Text&) {}
void SendToRealPico(const Text&) {}
