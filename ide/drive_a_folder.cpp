/*
 * Settles which PC folder serves as drive A:, creates it, and brings the settings, the recent
 * list, the status text and the menu into line with it.
 */
#include "ide/drive_a_folder.h"

#include <algorithm>
#include <filesystem>

#include "board/board_list.h"
#include "board/services.h"
#include "board/storage/drive_a.h"
#include "ide/file_dialogs.h"
#include "ide/main_menu.h"
#include "ide/settings.h"
#include "ide/user_folders.h"
#include "ide/windows.h"

namespace fs = std::filesystem;

namespace {

// Stops at one character, so the root "/" stays as it is.
std::string WithoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// equivalent compares the real folders but fails when one does not exist; the comparison of the
// texts then decides.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return WithoutSlash(a) == WithoutSlash(b);
}

}  // namespace

std::string DefaultDriveAPath() { return DefaultDriveAFolder(FindAppFolder(), UserDocumentsFolder()); }

void SetDriveAFolder(const std::string& chosen) {
  std::string folder = chosen.empty() ? DefaultDriveAPath() : WithoutSlash(chosen);
  std::error_code ec;
  // The program's own files never become the simulated drive.
  if (SameFolder(folder, FindAppFolder()) || fs::is_directory(fs::path(folder) / "commands", ec))
    folder = (fs::path(folder) / "Drive A").string();
  fs::create_directories(folder, ec);
  DriveAPath = folder;
  bool isDefault = SameFolder(folder, DefaultDriveAPath());
  // The default is stored as an empty string, not as its path, and stays out of the recent list.
  DriveAFolder = isDefault ? std::string() : folder;
  if (!isDefault) {
    std::string* end = DriveARecent + kDriveARecentCount;
    std::string* found = std::find_if(DriveARecent, end, [&](const std::string& r) {
      return !r.empty() && SameFolder(r, folder);
    });
    if (found == end) found = end - 1;  // the oldest one drops off
    // Moves the found slot to the front and keeps the order of the rest: A, B, C, D with C chosen
    // becomes C, A, B, D.
    std::rotate(DriveARecent, found, found + 1);
    DriveARecent[0] = folder;
  }
  // The current directory on the drive goes back to the root, since the old one may not exist in
  // the new folder.
  DriveADir = u"/";
  SetStatus("Drive A: is " + folder);
  BuildMainMenu();
}

void ChooseDriveAFolder() {
  std::error_code ec;
  if (!DriveAPath.empty()) fs::create_directories(DriveAPath, ec);
  std::string folder =
      FileDialogs.chooseFolder("Folder for the Pico's drive A: (Make New Folder makes a new one)", DriveAPath);
  if (!folder.empty()) SetDriveAFolder(folder);
}
