// The Modules switch: every simulated module with a tool window is turned on
// or off by its kind, through the module's own window operation.
#pragma once

enum ModuleKind {
  kModuleSerialTerminal = 1,
  kModuleI2cDevices = 2,
  kModuleServos = 3,
  kModuleWs2812 = 4,
  kModuleKeypad = 5,
  kModulePulseDistance = 6,
  kModuleDs18b20 = 7,
  kModuleIrRemote = 8,
  kModuleWifiSim = 9,
  kModuleDisplay = 10,
  kModuleCamera = 11,
  kModuleGps = 12,
};

// A module's own show operation (show true: on, false: off).
using ModuleShowOperation = void (*)(bool show);

// Turns module `kind` on or off. A module without an operation of its own
// has its window shown or hidden as it is.
void ShowDeviceWindow(int kind, bool show);
