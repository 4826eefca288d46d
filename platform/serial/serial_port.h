// The system's serial ports, reached through Qt SerialPort in a module of its
// own (serial_module.cpp) that is loaded the first time a port is listed or
// opened. This wrapper is the one place that loads it; it installs the opener
// and the port list that the deploy link uses (deploy/byte_port.h).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "deploy/byte_port.h"

// Fills SerialPorts (deploy/byte_port.h) with the system's serial ports.
void InstallSerialPorts();

// The module's table: a port opened at the link's settings, and the ports the
// system has (in its own order).
struct SerialPortModule {
  std::unique_ptr<BytePort> (*open)(const std::string& name, std::string& error);
  std::vector<SerialPortEntry> (*list)();
};
inline constexpr const char* kSerialPortModuleFile = "libvantrel_serialport.so";
extern "C" __attribute__((visibility("default"))) const SerialPortModule* VantrelSerialPortModule();
