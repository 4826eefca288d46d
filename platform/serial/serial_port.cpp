/*
 * Installing only stores two function pointers; each later call gets the module's table through
 * Module and turns a failed load into a null port or an empty list.
 */
#include "platform/serial/serial_port.h"

#include "interp/run/modules.h"

namespace {

// The module's table, loaded on first use; nullptr with the reason.
const SerialPortModule* Module(std::string& error) {
  std::string why;
  void* entry = LoadModuleEntry(kSerialPortModuleFile, "VantrelSerialPortModule", why);
  if (!entry) {
    error = "serial ports can't be used (" + why + ")";
    return nullptr;
  }
  // The cast must match VantrelSerialPortModule's signature; the table returned is a static inside
  // the module.
  return reinterpret_cast<const SerialPortModule* (*)()>(entry)();
}

std::unique_ptr<BytePort> OpenPort(const std::string& name, std::string& error) {
  const SerialPortModule* module = Module(error);
  return module ? module->open(name, error) : nullptr;
}

std::vector<SerialPortEntry> ListPorts() {
  // The load error stops here: callers get an empty list, just as with no ports.
  std::string error;
  const SerialPortModule* module = Module(error);
  return module ? SortedSerialPorts(module->list()) : std::vector<SerialPortEntry>{};
}

}  // namespace

void InstallSerialPorts() {
  SerialPorts.open = OpenPort;
  SerialPorts.list = ListPorts;
}
