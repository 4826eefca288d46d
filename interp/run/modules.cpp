/*
 * Loads shared libraries from places relative to the running executable and looks up symbols in
 * them. The first request for a file name searches and loads; its outcome, good or bad, stays in
 * one map under a lock.
 */
#include "interp/run/modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct Module {
  void* handle = nullptr;  // never closed: objects the module made outlive any caller
  std::string error;
};

std::mutex loadLock;
// Never deleted, so it outlasts static destruction at exit; callers hold loadLock.
std::map<std::string, Module>& Modules() {
  static auto* modules = new std::map<std::string, Module>;
  return *modules;
}

// For /opt/a/bin/prog this tries /opt/a/bin, /opt/a, then a folder under /opt/a/lib; empty when
// the link can't be read.
std::vector<std::string> Places(const std::string& file) {
  std::vector<std::string> places;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path folder = exe.parent_path();
    places.push_back((folder / file).string());
    places.push_back((folder.parent_path() / file).string());
    places.push_back((folder.parent_path() / "lib" / "vantrel" / file).string());
  }
  return places;
}

Module Open(const std::string& file) {
  Module module;
  for (const std::string& place : Places(file)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(place, ec)) continue;
    module.handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module.handle) return module;
    const char* why = dlerror();
    // The first load failure is kept, even if later places fail too.
    if (module.error.empty()) module.error = why ? why : place + " cannot be loaded";
  }
  if (module.error.empty()) module.error = file + " is not installed";
  return module;
}

}  // namespace

void* LoadModuleEntry(const std::string& file, const char* symbol, std::string& error) {
  std::lock_guard<std::mutex> guard(loadLock);
  auto it = Modules().find(file);
  // Failures are cached as well: a file added later stays unavailable until the process restarts.
  if (it == Modules().end()) it = Modules().emplace(file, Open(file)).first;
  if (!it->second.handle) {
    error = it->second.error;
    return nullptr;
  }
  void* entry = dlsym(it->second.handle, symbol);
  if (!entry) error = file + " has no " + symbol;
  return entry;
}

// Never triggers a load; a cached failure gives false.
bool ModuleLoaded(const std::string& file) {
  std::lock_guard<std::mutex> guard(loadLock);
  auto it = Modules().find(file);
  return it != Modules().end() && it->second.handle;
}
