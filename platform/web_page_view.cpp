#include "platform/web_page_view.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QWidget>
#include <filesystem>

#include "platform/platform_internal.h"

namespace plat {

namespace {
using Factory = WebPageView* (*)(QWidget* container, WebPageHooks* hooks);
Factory factory = nullptr;
bool tried = false;

std::string ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

Factory LoadFactory() {
  if (tried) return factory;
  tried = true;
  std::vector<std::string> places;
  std::string folder = ExecutableFolder();
  if (!folder.empty()) {
    places.push_back(folder + "/libvantrel_webview.so");
    places.push_back(folder + "/../libvantrel_webview.so");  // tests and benchmarks sit one folder down
  }
#ifdef VANTREL_WEBVIEW_MODULE
  places.push_back(VANTREL_WEBVIEW_MODULE);
#endif
  for (const std::string& place : places) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) continue;
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) continue;
    factory = reinterpret_cast<Factory>(dlsym(module, "VantrelCreateWebPageView"));
    if (factory) break;
  }
  return factory;
}
}  // namespace

bool WebEngineLoaded() { return factory != nullptr; }

WebPageView* OpenWebPageView(int container, WebPageHooks hooks) {
  QWidget* parent = detail::ControlWidget(container);
  if (!parent) return nullptr;
  Factory make = LoadFactory();
  if (!make) return nullptr;
  return make(parent, &hooks);
}

}  // namespace plat
