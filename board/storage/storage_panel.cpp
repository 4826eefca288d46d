// What the storage panel shows and what its buttons do: each action runs the
// command a user would type into the command box, so it is echoed and
// reported like one.
#include "board/storage/storage_panel.h"

#include <filesystem>

#include "board/services.h"
#include "board/storage/drive_a.h"
#include "board/storage/flash_slots.h"
#include "board/storage/pc_dialogs.h"
#include "board/watchdog.h"
#include "interp/run/commandbox.h"
#include "interp/run/exec.h"
#include "interp/run/ide_link.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"

namespace fs = std::filesystem;

// Gathers the panel's rows and captions from disk and turns a button press into MMBasic command
// text. BuildStoragePanel reads everything anew on each call and remembers no selection, so the
// window passes its own back in. RunStorageAction checks that selection, asks before a stored
// program, a drive A: file or the library is lost, and hands the text to RunImmediateCommand. The
// hook keeps this code free of window calls and is null until a window sets it.
StoragePanelRefresh StoragePanelRefreshHook = nullptr;

// Without a hook this does nothing, so callers need not know whether a window stands.
void RefreshStoragePanel() {
  if (StoragePanelRefreshHook != nullptr) StoragePanelRefreshHook();
}

namespace {

std::string SizeText(int64_t size) { return std::to_string(size); }

// With no line break find gives npos, and substr then keeps the whole text.
Text FirstLine(const Text& text) { return text.substr(0, text.find(u'\n')); }

// A library takes the place of slot 3: while LibraryText holds anything, that slot's own file is
// not looked at. The error_code form of exists keeps a disk error from throwing; such a slot is
// shown as empty.
StorageRow SlotRow(int n) {
  std::string slot = std::to_string(n);
  if (n == 3 && !LibraryText.empty())
    return {{slot, "(the library)", SizeText(TextByteSizeCrLf(LibraryText)), DriveAFileDate(LibraryFilePath())}};
  std::string path = FlashSlotPath(n);
  std::error_code ec;
  if (!fs::exists(path, ec)) return {{slot, "(empty)", "", ""}};
  bool ok = false;
  Text text = ReadTextFile(path, ok);
  return {{slot, TextToUtf8(FirstLine(text)), SizeText(TextByteSizeCrLf(text)), DriveAFileDate(path)}};
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A name goes into the command text between double quotes: one that holds a
// quote or a line break cannot be written so and is refused.
bool QuotableName(const Text& name) {
  // A name like a"b.bas would give KILL "a"b.bas", where the string ends after the a.
  if (name.find_first_of(u"\"\r\n") == Text::npos) return true;
  // The name is cut at its first line break to keep the status on one line.
  Ide().SetStatus(u"The name " + name.substr(0, name.find_first_of(u"\r\n")) +
                  u"... holds a double quote or a line break: rename it on the PC first");
  return false;
}

void RunLine(const Text& line) { RunImmediateCommand(line); }

// Slot 0 is what the window passes when no slot row is chosen. It ends here with a status text, so
// the caller can simply return.
bool NeedSlot(int slot) {
  if (slot >= 1 && slot <= kFlashSlots) return true;
  Ide().SetStatus(u"Click a flash slot in the list first");
  return false;
}

bool NeedFile(const Text& name) {
  if (!name.empty()) return true;
  Ide().SetStatus(u"Click a file in the drive A: list first");
  return false;
}

bool Confirm(const Text& question) {
  return Ide().ShowMessageBox(question, u"Vantrel", kBoxYesNo | kBoxQuestion) == kAnswerYes;
}

Text Quoted(const Text& name) { return u"\"" + name + u"\""; }

}  // namespace

StoragePanelContent BuildStoragePanel() {
  StoragePanelContent panel;
  if (BootselMode) {
    panel.Status = "BOOTSEL mode: the RPI-RP2 drive waits for a .uf2 file";
    panel.BootselButton = "Copy UF2 File...";
  } else {
    panel.Status = FirmwareBanner() + "     OPTION AUTORUN " + TextToUtf8(Autorun);
    panel.BootselButton = "Update Firmware (BOOTSEL)";
  }
  for (int n = 1; n <= kFlashSlots; ++n) panel.Slots.push_back(SlotRow(n));
  panel.LibraryLine = LibraryText.empty()
                          ? std::string("Library: empty")
                          : "Library: " + std::to_string(CountTextLines(LibraryText)) + " lines, run before every program";
  // Mapping a path may leave an error pending. It is cleared because drawing the panel is not a
  // statement that should fail; an empty folder just leaves the file rows out below.
  std::string root = MapDrivePath(u"/");
  std::string folder = MapSystemDrivePath(DriveADir);
  ClearError();
  panel.DriveCaption = "Drive A:" + TextToUtf8(DriveADir) + "     (" + WithSlash(root) + ")";
  // The root has no row leading upwards. Kind 2 keeps this row from being sent or deleted.
  if (DriveADir != u"/") panel.Files.push_back({{"..", "<DIR>", ""}, 2});
  std::vector<DriveEntry> entries;
  if (!folder.empty() && ListDriveFolder(folder, entries)) {
    for (const DriveEntry& e : entries) {
      // The date is looked up with the name as it is on disk, since the shown form may differ from
      // it.
      std::string date = DriveAFileDate((fs::path(folder) / e.Name).string());
      // The name as a window shows it: given back to KILL, LOAD or CHDIR it
      // reaches this very entry, whatever bytes the name holds.
      const std::string shown = TextToUtf8(DriveNameShown(e.Name));
      if (e.IsFolder) panel.Files.push_back({{shown, "<DIR>", date}, 1});
      else panel.Files.push_back({{shown, SizeText(int64_t(e.Size)), date}, 0});
    }
  }
  return panel;
}

// Each case checks what it needs and returns without running a command when a check fails. Saving
// to slot 2, for example, runs FLASH SAVE 2 when the slot is free; when it is in use, only a Yes
// leads to FLASH OVERWRITE 2.
void RunStorageAction(int action, int slot, const Text& name, int kind) {
  const Text n = IntToText(slot);
  switch (action) {
    case kStorageSaveHere:
      if (!NeedSlot(slot)) return;
      if (!FlashSlotInUse(slot)) return RunLine(u"FLASH SAVE " + n);
      if (Confirm(u"Flash slot " + n + u" already holds a program. Overwrite it?")) RunLine(u"FLASH OVERWRITE " + n);
      return;
    case kStorageLoadSlot:
      if (NeedSlot(slot)) RunLine(u"FLASH LOAD " + n);
      return;
    case kStorageRunSlot:
      if (NeedSlot(slot)) RunLine(u"FLASH RUN " + n);
      return;
    case kStorageEraseSlot:
      if (NeedSlot(slot) && Confirm(u"Erase flash slot " + n + u"?")) RunLine(u"FLASH ERASE " + n);
      return;
    case kStorageListLibrary:
      return RunLine(u"LIBRARY LIST ALL");
    case kStorageDeleteLibrary:
      if (!LibraryText.empty() && Confirm(u"Delete the library?")) RunLine(u"LIBRARY DELETE");
      return;
    case kStorageFromPc:
      return RunLine(u"ZMODEM RECEIVE \"*\"");
    case kStorageToPc:
      // A missing name or one that cannot be quoted sets a status text; a folder or the ".." row
      // is passed over silently.
      if (!NeedFile(name) || kind != 0 || !QuotableName(name)) return;
      return RunLine(u"XMODEM SEND " + Quoted(name));
    case kStorageDeleteFile:
      if (!NeedFile(name) || kind == 2 || !QuotableName(name)) return;
      if (Confirm(u"Delete " + name + u" from drive A:?")) RunLine((kind == 1 ? u"RMDIR " : u"KILL ") + Quoted(name));
      RefreshStoragePanel();
      return;
    case kStorageOpenFolder: {
      std::string folder = MapSystemDrivePath(DriveADir);
      ClearError();
      if (!folder.empty()) PcDialogs.showFolder(folder);
      return;
    }
    case kStorageReset:
      return ResetPico();
    case kStorageBootsel:
      // BuildStoragePanel labels this button by the same flag, so the label and the action must
      // change together.
      if (BootselMode) return CopyUf2File();
      return RunLine(u"UPDATE FIRMWARE");
    case kStorageOpenRow:
      if (!NeedFile(name) || !QuotableName(name)) return;
      // Changing folder is allowed while a program runs. LOAD replaces the program, so it has to
      // wait until RunState is kStopped.
      if (kind == 2) {
        RunLine(u"CHDIR \"..\"");
      } else if (kind == 1) {
        RunLine(u"CHDIR " + Quoted(name));
      } else if (RunState != kStopped) {
        Ide().SetStatus(u"Stop the program before loading another one");
      } else {
        RunLine(u"LOAD " + Quoted(name));
      }
      RefreshStoragePanel();
      return;
    default:
      return;
  }
}
