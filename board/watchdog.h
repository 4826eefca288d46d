// The watchdog, the simulated Pico's power-on or reset (restart reason and
// OPTION AUTORUN) and the firmware copy in BOOTSEL mode.
#pragma once
#include <cstdint>
#include <string>

#include "interp/program/text.h"

// WatchdogDeadline (0 off), RestartReason and PendingRestartReason are
// declared with the other board services (board/services.h).
extern bool WatchdogIsHw;  // the last WATCHDOG was the HW form
// The simulated firmware's name (settings key Firmware), shown in the banner.
extern std::string FirmwareText;
extern const char* const kDefaultFirmware;
// The firmware's name as the board announces it: on a WebMite its family
// word is WebMite, as MM.DEVICE$ says.
std::string FirmwareBanner();

// A UF2 firmware file: more than 511 bytes and the first little-endian word
// 0x0A324655 ("UF2" and a line feed). Only these bytes are read.
bool IsUf2File(const std::string& path);
// The Pico Device window's "Copy UF2 File..." in BOOTSEL mode.
void CopyUf2File();
