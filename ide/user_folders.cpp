/*
 * Finds the home and documents folders by trying one source after another and taking the first
 * usable answer. Nothing is cached, so each call reads the environment again, and no folder is
 * created or checked for existence.
 */
#include "ide/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

std::string HomeFolderPath() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
  return "/tmp";
}

namespace {
// The value of XDG_DOCUMENTS_DIR="..." in user-dirs.dirs, with $HOME expanded.
std::string ReadUserDirsEntry(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // With a home of /home/u, $HOME/Docs becomes /home/u/Docs; 5 is the length of $HOME.
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    // A relative value is passed over, so a later line can still answer.
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}
}  // namespace

std::string UserDocumentsFolder() {
  const char* env = std::getenv("XDG_DOCUMENTS_DIR");
  if (env && env[0] == '/') return env;
  std::string home = HomeFolderPath();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string configHome = (config && config[0] == '/') ? config : home + "/.config";
  std::string fromFile = ReadUserDirsEntry(configHome + "/user-dirs.dirs", home);
  if (!fromFile.empty()) return fromFile;
  return home + "/Documents";
}
