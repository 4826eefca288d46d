// The IR Remote window's behaviour.
#pragma once

// Sets the window's handler and the model's status and log hooks.
void InstallIrRemoteWindow();
