// The Serial Terminal window's behaviour (the window itself is made with the
// other tool windows at start-up).
#pragma once

// Sets the window's event handler, the show hook of the COM ports and the
// log refresh timer.
void InstallSerialTerminalWindow();
// Places the controls for the window's current size.
void LayoutSerialTerminal();
