#include "board/storage/drive_a.h"

#include <filesystem>
#include <vector>

#include "board/services.h"
#include "interp/parse.h"

namespace fs = std::filesystem;

std::string MapDrivePath(TextView name) {
  Text path = TrimSpaces(name);
  for (auto& c : path)
    if (c == u'\\') c = u'/';
  if (path.size() >= 2 && path[1] == u':') {
    char16_t drive = UpperChar(path[0]);
    if (drive == u'B') {
      RaiseError(u"Drive B: is not simulated (only A:)");
      return std::string();
    }
    if (drive == u'A') path.erase(0, 2);
  }
  // Absolute names start at the root; relative ones at the current folder.
  Text joined = path.empty() || path[0] != u'/' ? (DriveADir.empty() ? Text(u"/") : DriveADir) + u"/" + path : path;
  std::vector<Text> parts;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find(u'/', start);
    if (end == Text::npos) end = joined.size();
    Text part = joined.substr(start, end - start);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  std::string result = DriveAPath.empty() ? fs::current_path().string() : DriveAPath;
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  for (const Text& part : parts) result += "/" + TextToUtf8(part);
  return result;
}

std::string DefaultDriveAFolder(const std::string& executableFolder, const std::string& documentsFolder) {
  std::error_code ec;
  if (!executableFolder.empty()) {
    fs::path beside = fs::path(executableFolder) / "Drive A";
    if (fs::is_directory(beside, ec)) return beside.string();
  }
  return (fs::path(documentsFolder) / "Vantrel Drive A").string();
}
