// The board's shared state that no single device owns (restart reason,
// library, drive A: place, I2C acknowledge) and the two resets that reach
// every device: at each run's start and end, and back to power-on values.
#include "board/services.h"

#include "board/watchdog.h"
#include "board/storage/pc_dialogs.h"
#include "board/devices/camera.h"
#include "board/devices/i2c_bus.h"
#include "board/devices/i2c_slave.h"
#include "board/devices/ir.h"
#include "board/devices/keypad.h"
#include "board/devices/char_lcd.h"
#include "board/devices/gps.h"
#include "board/devices/stepper.h"
#include "board/devices/wii.h"
#include "board/devices/ws2812.h"
#include "board/devices/adc.h"
#include "board/devices/onewire.h"
#include "board/devices/pulsin.h"
#include "board/devices/spi.h"
#include "board/devices/tempr.h"
#include "board/pio/assembler.h"
#include "board/pio/machine.h"

#include "interp/statements/console_io.h"
#include "interp/run/console_model.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

int64_t WatchdogDeadline = 0;
Text RestartReason = u"Power On";
Text PendingRestartReason;
Text LibraryText;
std::string DriveAPath;
int I2cAck = 0;
Text DriveADir = u"/";

Text BoardNameWithoutChip() {
  Text name = BoardName;
  const Text chip = u"RP2040";
  for (size_t at; (at = name.find(chip)) != Text::npos;) name.erase(at, chip.size());
  return name;
}

void ResetBoardForRun() {
  CloseAllFileSlots();
  ResetComPorts();
  ResetDriveSearch();
  ResetDriveASpaceForRun();
  I2cAck = 0;
  DriveADir = u"/";
  KeypadClose();
  ResetIrForRun();
  ResetPinsForRun();
  ResetPioForRun();
  ResetPioAssemblerForRun();
  ResetI2cForRun();
  ResetI2cSlaveForRun();
  ResetWiiForRun();
  ResetStepperForRun();
  ResetCameraForRun();
  ResetSpiForRun();
  ResetOneWireForRun();
  ResetTemprForRun();
  // Nothing read from the pulse sensors yet in a new run.
  if (RunState == kStopped) ResetSensorsForRun();
  // The LED strings empty when a program starts; when it ends they stay as
  // it left them.
  if (RunState == kStopped) ResetWs2812();
}

void ResetBoardServices() {
  CloseAllFileSlots();
  ResetComPorts();
  ResetDriveSearch();
  ResetDriveASpace();
  WatchdogDeadline = 0;
  WatchdogIsHw = false;
  FirmwareText = kDefaultFirmware;
  PcFolder.clear();
  RestartReason = u"Power On";
  PendingRestartReason.clear();
  LibraryText.clear();
  I2cAck = 0;
  ResetAdc();
  ResetSpiForRun();
  ResetOneWire();
  ResetTempr();
  ResetSensorValues();
  DriveADir = u"/";
  ResetPioTables();
  ResetPioAssembler();
  ResetI2cBus();
  ResetI2cSlaveForRun();
  ResetWiiForRun();
  ResetWs2812();
  ResetCharLcd();
  ResetGps();
  ResetStepper();
  ResetCamera();
  ResetKeypad();
  ResetIr();
}
