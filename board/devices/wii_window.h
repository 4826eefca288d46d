// The Wii controller window's behaviour: made at the first WII OPEN.
#pragma once

// Sets the window's handler and the model's show hook.
void InstallWiiWindow();
