// Which simulated devices the program in the editor uses, and opening their
// windows when a program is loaded.
#pragma once
#include <functional>

#include "interp/program/text.h"

// Indexed by module kind 1..12 (1 serial port, 2 I2C, 3 servo, 4 WS2812,
// 5 keypad, 6 pulse/distance, 7 DS18B20, 8 IR, 9 WiFi, 10 display,
// 11 camera, 12 GPS).
constexpr int kUsedHardwareKinds = 12;
extern bool UsedHardware[kUsedHardwareKinds + 1];

// The flags from a program text (what DetectUsedHardware does with the
// editor's text); webMite: WiFi words count.
void ScanUsedHardware(const Text& code, bool webMite, bool flags[kUsedHardwareKinds + 1]);
// The program prints or reads the console.
bool ProgramUsesConsole(const Text& code);

void DetectUsedHardware();
// Shows the console for a program that uses it and, with Open Used Modules
// on, the windows of the modules it uses, all without taking the keyboard.
// 1 when Open Used Modules is off, else 0. The windows it opens are noted.
int OpenWindowsForProgram();
// Closes the module windows OpenWindowsForProgram opened that are still
// shown (none when it opened none), and forgets them.
void CloseWindowsOpenedForProgram();
