/*
 * Finds out from the program's text which simulated devices it uses, and opens and closes their
 * windows to match. DetectUsedHardware fills UsedHardware, which OpenWindowsForProgram reads, so
 * the scan has to come first. Windows opened that way are noted in openedForProgram, which
 * CloseWindowsOpenedForProgram works through and clears.
 */
#include "ide/hardware_use.h"

#include "board/board_list.h"
#include "ide/device_windows.h"
#include "ide/editor.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/settings.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "platform/platform.h"

// One slot more than there are kinds, so that a kind indexes it directly; slot 0 stays false.
bool UsedHardware[kUsedHardwareKinds + 1];

namespace {

bool Has(const Text& text, const char16_t* piece) { return text.find(piece) != Text::npos; }

bool AnyWord(const Text& text, std::initializer_list<const char16_t*> words) {
  for (const char16_t* w : words)
    if (ContainsWord(text, w)) return true;
  return false;
}

}  // namespace

void ScanUsedHardware(const Text& code, bool webMite, bool flags[kUsedHardwareKinds + 1]) {
  // The port names are looked for with their opening quote, so this copy keeps the strings. The
  // other drops them, so that PRINT "servo" does not count as using a servo. Upper case makes the
  // tests ignore case.
  Text kept = UpperCase(StripCommentsAndStrings(code, true));
  Text blanked = UpperCase(StripCommentsAndStrings(code, false));
  for (int k = 0; k <= kUsedHardwareKinds; ++k) flags[k] = false;
  flags[1] = Has(kept, u"\"COM1") || Has(kept, u"\"COM2") || AnyWord(blanked, {u"COM1", u"COM2"});
  flags[2] = AnyWord(blanked, {u"I2C", u"I2C2"});
  flags[3] = AnyWord(blanked, {u"SERVO"});
  flags[4] = AnyWord(blanked, {u"WS2812"});
  flags[5] = AnyWord(blanked, {u"KEYPAD"});
  flags[6] = AnyWord(blanked, {u"PULSIN", u"DISTANCE"});
  flags[7] = AnyWord(blanked, {u"TEMPR"});
  // A plain Has would also fire on CIRCLE, which contains IR.
  flags[8] = AnyWord(blanked, {u"IR"});
  flags[9] = webMite && (AnyWord(blanked, {u"WEB"}) || Has(blanked, u"WIFI") || Has(blanked, u"IP ADDRESS"));
  flags[10] = AnyWord(blanked, {u"BLIT", u"DEFINEFONT", u"BOX", u"RBOX", u"CIRCLE", u"PIXEL", u"TRIANGLE",
                                u"POLYGON", u"TEXT"}) ||
              Has(blanked, u"LCDPANEL");
  flags[11] = AnyWord(blanked, {u"CAMERA"});
  flags[12] = Has(blanked, u"GPS(") || Has(blanked, u"OPTION GPS");
}

bool ProgramUsesConsole(const Text& code) {
  Text blanked = UpperCase(StripCommentsAndStrings(code, false));
  return AnyWord(blanked, {u"PRINT", u"INPUT", u"INKEY$", u"WAITKEY"}) || Has(blanked, u"?");
}

void DetectUsedHardware() {
  ScanUsedHardware(GetCodeText(), IsWebMite != 0, UsedHardware);
  // The menu is rebuilt only when it is missing or its device signature has changed.
  if (!plat::IsMenu(kMainMenuBar) || DeviceMenuSignature() != MenuSignature) BuildMainMenu();
}

namespace {
// The module windows Open Used Modules On Load opened (by module kind).
bool openedForProgram[kUsedHardwareKinds + 1];
}  // namespace

int OpenWindowsForProgram() {
  // The windows come up beside the editor: the keyboard stays where it is
  // (a run start gives it to the console or the Display window itself).
  const plat::KeyboardStaysPut keyboard;
  if (ProgramUsesConsole(GetCodeText()) && !ConsoleShown) ShowConsole(true);
  if (!OpenUsedModules) return 1;
  for (int kind = 1; kind <= kUsedHardwareKinds; ++kind) {
    // A window already shown is not noted, so one the user opened stays when the program's windows
    // close. A note from an earlier call is kept.
    if (!UsedHardware[kind] || IsModuleOn(kind)) continue;
    ShowDeviceWindow(kind, true);
    openedForProgram[kind] = true;
  }
  UpdateWindowMenuChecks();
  return 0;
}

// The windows the user opened stay; those opened for the program go with it.
void CloseWindowsOpenedForProgram() {
  for (int kind = 1; kind <= kUsedHardwareKinds; ++kind) {
    if (!openedForProgram[kind]) continue;
    // The note goes even if the user has closed the window meanwhile, so a later call leaves that
    // window alone.
    openedForProgram[kind] = false;
    if (IsModuleOn(kind)) ShowDeviceWindow(kind, false);
  }
  UpdateWindowMenuChecks();
}
