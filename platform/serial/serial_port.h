// The system's serial ports, reached through Qt SerialPort: the one place
// that knows about it. Installs the opener and the port list that the deploy
// link uses (deploy/byte_port.h).
#pragma once

// Fills SerialPorts (deploy/byte_port.h) with Qt's serial ports.
void InstallSerialPorts();
