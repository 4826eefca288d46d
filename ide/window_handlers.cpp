/*
 * Keeps two maps keyed by window number, event handlers and fill hooks, where registering again
 * replaces the earlier entry and null removes it.
 */
#include "ide/window_handlers.h"

#include <map>

namespace {
// Built on the first call, so registering works even during another file's static initialisation.
std::map<int, WindowEventHandler>& Table() {
  static std::map<int, WindowEventHandler> table;
  return table;
}
std::map<int, WindowMadeHandler>& MadeTable() {
  static std::map<int, WindowMadeHandler> table;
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

void ClearWindowEventHandlers() {
  Table().clear();
  MadeTable().clear();
}

void OnWindowMade(int window, WindowMadeHandler fill) {
  if (fill)
    MadeTable()[window] = fill;
  else
    MadeTable().erase(window);
  if (fill && WindowStands(window)) fill();
}

bool WindowStands(int window) { return plat::IsWindow(window) && !plat::IsWindowDeferred(window); }

// The hook stays in the table, so a further call for the same window runs it again.
void WindowMade(int window) {
  auto it = MadeTable().find(window);
  if (it != MadeTable().end()) it->second();
}
