// The Pico Device window's storage panel: fills the lists from the panel's
// content and hands each button to the panel's actions with the selections.
#include "board/storage/storage_panel_window.h"

#include "board/storage/pc_dialogs.h"
#include "board/storage/storage_panel.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "platform/file_requesters.h"
#include "platform/platform.h"

namespace {

// Copies the panel's content into the window's controls and turns control events into panel
// actions. RefreshPanel fills both lists and rebuilds fileKinds; Act later reads the chosen rows
// and uses fileKinds to tell files from folders, so the list and that vector must always be filled
// together. Once InstallStoragePanelWindow has set the hook, a RefreshStoragePanel call made by a
// command ends in RefreshPanel too.
std::vector<int> fileKinds;  // the kind of each drive A: row
std::string shownCaption;    // the drive A: caption when the list was filled

// Line breaks part the columns of a list row, so {"..", "<DIR>", ""} becomes "..", "<DIR>" and an
// empty third column. Column 0 is read back later as the name.
std::string Joined(const std::vector<std::string>& cells) {
  std::string row;
  for (size_t i = 0; i < cells.size(); ++i) row += (i ? "\n" : "") + cells[i];
  return row;
}

// The selection is kept by row number, which suits the flash slots because their rows never move.
// A number past the new end is dropped. Redrawing is off while the list is emptied and refilled,
// so the half-filled list is not painted.
void FillList(int list, const std::vector<StorageRow>& rows) {
  int selected = plat::GetControlState(list);
  plat::SetControlRedraw(list, false);
  plat::ClearControlItems(list);
  for (const StorageRow& row : rows) plat::AddControlItem(list, -1, Joined(row.Cells));
  if (selected >= 0 && selected < int(rows.size())) plat::SetControlState(list, selected);
  plat::SetControlRedraw(list, true);
}

// A hidden or absent window costs no disk reads; its lists then stay as they were until a later
// refresh finds it visible.
void RefreshPanel() {
  if (!plat::IsWindow(kPicoDeviceWindow) || !plat::IsWindowVisible(kPicoDeviceWindow)) return;
  StoragePanelContent panel = BuildStoragePanel();
  plat::SetControlText(kStorageStatus, panel.Status);
  plat::SetControlText(kBootselButton, panel.BootselButton);
  FillList(kFlashList, panel.Slots);
  plat::SetControlText(kLibraryLine, panel.LibraryLine);
  plat::SetControlText(kDriveACaption, panel.DriveCaption);
  // The chosen file stays chosen while its folder is shown; a new folder
  // starts with no row chosen.
  int row = plat::GetControlState(kDriveAList);
  // The drive A: choice is kept by name, as rows move when files come and go: if row 3 was chosen
  // and the file in row 1 is deleted, the same name is found again in row 2.
  std::string chosen = row >= 0 ? plat::GetControlItemText(kDriveAList, row, 0) : std::string();
  if (panel.DriveCaption != shownCaption) chosen.clear();
  shownCaption = panel.DriveCaption;
  // Clearing the selection first stops FillList from choosing whatever file now has the old row
  // number.
  plat::SetControlState(kDriveAList, -1);
  FillList(kDriveAList, panel.Files);
  for (size_t i = 0; i < panel.Files.size() && !chosen.empty(); ++i)
    if (panel.Files[i].Cells[0] == chosen) plat::SetControlState(kDriveAList, int(i));
  fileKinds.clear();
  for (const StorageRow& row : panel.Files) fileKinds.push_back(row.Kind);
}

// The lists count rows from 0 and give a negative number for no choice, so slotRow + 1 makes row 0
// slot 1 and turns -1 into 0, meaning none. Without a valid file row the name stays empty, which
// NeedFile reports.
void Act(int action) {
  int slotRow = plat::GetControlState(kFlashList);
  int fileRow = plat::GetControlState(kDriveAList);
  Text name;
  int kind = 0;
  if (fileRow >= 0 && fileRow < int(fileKinds.size())) {
    name = BytesToText(plat::GetControlItemText(kDriveAList, fileRow, 0));
    kind = fileKinds[size_t(fileRow)];
  }
  RunStorageAction(action, slotRow + 1, name, kind);
}

bool HandlePicoDeviceEvent(const plat::Event& e) {
  if (e.kind != plat::EventKind::Control) return false;
  if (e.control == kDriveAList) {
    // Other events on the list are left unhandled; Act reads the selection itself when a button is
    // pressed.
    if (e.type != plat::ControlEventType::LeftDoubleClick) return false;
    Act(kStorageOpenRow);
    return true;
  }
  if (e.type != plat::ControlEventType::Change) return false;
  static const struct {
    int control, action;
  } kButtons[] = {
      {kFlashSaveButton, kStorageSaveHere},         {kFlashLoadButton, kStorageLoadSlot},
      {kFlashRunButton, kStorageRunSlot},           {kFlashEraseButton, kStorageEraseSlot},
      {kLibraryListButton, kStorageListLibrary},    {kLibraryDeleteButton, kStorageDeleteLibrary},
      {kFromPcButton, kStorageFromPc},              {kToPcButton, kStorageToPc},
      {kDriveADeleteButton, kStorageDeleteFile},    {kOpenFolderButton, kStorageOpenFolder},
      {kResetPicoButton, kStorageReset},            {kBootselButton, kStorageBootsel},
  };
  // Refreshing is no storage action, so this button is handled apart from the table.
  if (e.control == kDriveARefreshButton) {
    RefreshPanel();
    return true;
  }
  for (const auto& b : kButtons) {
    if (b.control != e.control) continue;
    Act(b.action);
    return true;
  }
  return false;
}

}  // namespace

void InstallPcDialogs() {
  PcDialogs.chooseOpen = [](const std::string& title, const std::string& start, const std::string& filters) {
    return plat::OpenFileRequester(title, start, filters, 0);
  };
  PcDialogs.chooseSave = [](const std::string& title, const std::string& start, const std::string& filters) {
    return plat::SaveFileRequester(title, start, filters, 0);
  };
  PcDialogs.chooseOpenMany = [](const std::string& title, const std::string& start, const std::string& filters) {
    return plat::OpenFilesRequester(title, start, filters);
  };
  PcDialogs.showFolder = [](const std::string& folder) { return plat::ShowFolder(folder); };
}

// The first fill happens here only if the window is already visible.
void InstallStoragePanelWindow() {
  SetWindowEventHandler(kPicoDeviceWindow, HandlePicoDeviceEvent);
  StoragePanelRefreshHook = RefreshPanel;
  InstallPcDialogs();
  RefreshPanel();
}
