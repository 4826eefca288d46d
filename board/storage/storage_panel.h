// The storage panel of the Pico Device window as plain data: the status
// line, the flash slots, the library line and the current drive A: folder,
// rebuilt from the disk each time; and the panel's actions, which run the
// MMBasic commands a user would type for them.
#pragma once
#include <string>
#include <vector>

#include "interp/program/text.h"

struct StorageRow {
  std::vector<std::string> Cells;
  int Kind = 0;  // drive A: rows: 0 file, 1 folder, 2 the ".." row
};

struct StoragePanelContent {
  std::string Status, BootselButton, LibraryLine, DriveCaption;
  std::vector<StorageRow> Slots, Files;
};
StoragePanelContent BuildStoragePanel();

// The window's refresh (set while the Pico Device window exists);
// RefreshStoragePanel calls it.
using StoragePanelRefresh = void (*)();
extern StoragePanelRefresh StoragePanelRefreshHook;

enum StorageAction {
  kStorageSaveHere,
  kStorageLoadSlot,
  kStorageRunSlot,
  kStorageEraseSlot,
  kStorageListLibrary,
  kStorageDeleteLibrary,
  kStorageFromPc,
  kStorageToPc,
  kStorageDeleteFile,
  kStorageOpenFolder,
  kStorageReset,
  kStorageBootsel,
  kStorageOpenRow,  // double click on a drive A: row
};
// slot: the selected slot row 1 to 3 (0 none); name and kind: the selected
// drive A: row (empty name none). Missing selections only set a status text;
// a name MMBasic could not be given inside quotes is refused with one.
void RunStorageAction(int action, int slot, const Text& name, int kind);
