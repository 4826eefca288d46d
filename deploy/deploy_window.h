// The Check and Deploy to Pico window's behaviour (the window itself is made
// at start-up with the other tool windows).
#pragma once

// Installs the window's event handler, the deploy hooks and the serial ports.
void InstallDeployWindow();
// Simulate > Check and Deploy (F2): shows the window and deploys at once
// when the saved port is listed.
void OpenDeployWindow();
void ShowDeployWindow(bool show);
// The chosen board changed: the open window's board and port lines name it.
void DeployBoardChanged();
// Refills the port list.
void ListComPorts();
