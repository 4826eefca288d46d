// The Pico Device window (flash slots, library, drive A:, reset, BOOTSEL,
// Activity) and the AUTOSAVE window.
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/tool_windows/kit.h"
#include "platform/platform.h"

using namespace toolkit;

// Lays out the Pico Device window and the AUTOSAVE window, and does no storage work itself. The
// flash and drive lists are created without rows and the status and hint texts are empty, so
// whatever opens these windows has to fill them afterwards. Unlike the WiFi, temperature and IR
// windows, neither calls a hook at the end to do so. Both return false only when the window can't
// be opened.
bool CreatePicoDeviceWindow() {
  if (!OpenToolWindow(kPicoDeviceWindow, 560, 566, "Vantrel - Pico Device")) return false;
  OnTopBox(kDeviceOnTopBox, 6, 4, 130, 22);
  plat::CreateText(kStorageStatus, 146, 8, 404, 18, "");
  plat::CreateText(kFlashCaption, 10, 36, 540, 18, "Flash slots (FLASH SAVE / LOAD / RUN / CHAIN / ERASE n)");
  // The columns take 530 of the 540 units of width.
  ListWithColumns(kFlashList, 10, 56, 540, 84, {{"Slot", 40}, {"First line", 300}, {"Bytes", 70}, {"Saved", 120}});
  plat::CreateButton(kFlashSaveButton, 10, 144, 130, 24, "Save Program Here");
  plat::CreateButton(kFlashLoadButton, 146, 144, 130, 24, "Load Into Editor");
  plat::CreateButton(kFlashRunButton, 282, 144, 90, 24, "Run");
  plat::CreateButton(kFlashEraseButton, 378, 144, 90, 24, "Erase");
  // This is only the starting text; nothing here looks at whether a library is stored.
  plat::CreateText(kLibraryLine, 10, 182, 330, 18, "Library: empty");
  plat::CreateButton(kLibraryListButton, 350, 178, 96, 24, "List Library");
  plat::CreateButton(kLibraryDeleteButton, 452, 178, 98, 24, "Delete Library");
  plat::CreateText(kDriveACaption, 10, 212, 540, 18, "Drive A:");
  ListWithColumns(kDriveAList, 10, 232, 540, 150, {{"Name", 280}, {"Bytes", 90}, {"Modified", 150}});
  plat::SetControlToolTip(kDriveAList, "Double-click a folder to open it, or a program to LOAD it");
  // The five buttons of this row stand 4 apart: this one ends at 114 and the next starts at 118.
  // Widening one means shifting those to its right.
  plat::CreateButton(kFromPcButton, 10, 386, 104, 24, "From PC...");
  plat::SetControlToolTip(kFromPcButton, "ZMODEM RECEIVE \"*\": copy files from the PC to drive A:");
  plat::CreateButton(kToPcButton, 118, 386, 104, 24, "To PC...");
  plat::SetControlToolTip(kToPcButton, "XMODEM SEND: copy the selected file to the PC");
  plat::CreateButton(kDriveADeleteButton, 226, 386, 80, 24, "Delete");
  plat::CreateButton(kOpenFolderButton, 310, 386, 110, 24, "Open Folder");
  plat::CreateButton(kDriveARefreshButton, 424, 386, 80, 24, "Refresh");
  plat::CreateButton(kResetPicoButton, 10, 420, 150, 26, "Reset (power cycle)");
  plat::SetControlToolTip(kResetPicoButton, "Restart the Pico; OPTION AUTORUN then runs the program or a flash slot");
  plat::CreateButton(kBootselButton, 166, 420, 220, 26, "Update Firmware (BOOTSEL)");
  plat::CreateText(kActivityCaption, 10, 454, 540, 18, "Activity");
  // Ends at 474 + 84 = 558, which leaves a margin of 8 in the window's height of 566.
  plat::CreateTextEditor(kActivityLog, 10, 474, 540, 84, plat::FieldReadOnly);
  return true;
}

bool CreateAutosaveWindow() {
  // The one window in these tool window sources that passes a window kind of its own; the others
  // take the default.
  if (!OpenToolWindow(kAutosaveWindow, 640, 440, "Vantrel - AUTOSAVE", plat::WindowDialog)) return false;
  plat::CreateText(kAutosaveHint, 10, 8, 620, 36, "");
  plat::CreateTextEditor(kAutosaveText, 10, 48, 620, 346);
  // The keys named in these labels are only text here. Creating the buttons does not bind F1, F2
  // or Esc, so a change of key has to be made in both places.
  plat::CreateButton(kAutosaveSaveButton, 10, 404, 140, 26, "Save (F1)");
  plat::CreateButton(kAutosaveSaveRunButton, 156, 404, 140, 26, "Save and Run (F2)");
  // Set apart from the two save buttons, with its right edge at 630 in line with the text box.
  plat::CreateButton(kAutosaveCancelButton, 490, 404, 140, 26, "Cancel (Esc)");
  return true;
}
