#include "ide/window_handlers.h"

#include <map>

namespace {
std::map<int, WindowEventHandler>& Table() {
  static std::map<int, WindowEventHandler> table;
  return table;
}
}  // namespace

void SetWindowEventHandler(int window, WindowEventHandler handler) {
  if (handler)
    Table()[window] = handler;
  else
    Table().erase(window);
}

WindowEventHandler FindWindowEventHandler(int window) {
  auto it = Table().find(window);
  return it == Table().end() ? nullptr : it->second;
}

void ClearWindowEventHandlers() { Table().clear(); }
