/*
 * Opens the tool windows and builds the recurring controls in them on top of the plat layer.
 * OpenToolWindow has to succeed first: it selects the control list, and the control helpers take
 * no window of their own. Those helpers return nothing, and they skip filling a control that could
 * not be created.
 */
#include "ide/tool_windows/kit.h"

#include "ide/ids.h"
#include "ide/windows.h"
#include "platform/platform.h"

namespace toolkit {

bool OpenToolWindow(int window, int width, int height, const std::string& title, unsigned style) {
  unsigned flags = style | plat::WindowHidden | plat::WindowCentreParent;
  // The owner is looked up at each call, so a window made before the main window gets none (-1).
  int owner = plat::IsWindow(kMainWindow) ? kMainWindow : -1;
  if (!plat::OpenWindow(window, 0, 0, width, height, title, flags, owner)) return false;
  plat::UseWindowControls(window);
  PlaceAtKeptPlace(window);
  return true;
}

void OnTopBox(int id, int x, int y, int w, int h) { plat::CreateCheckBox(id, x, y, w, h, "Always On Top"); }

void Slider(int id, int x, int y, int w, int h, int minimum, int maximum, int position) {
  if (plat::CreateTrackBar(id, x, y, w, h, minimum, maximum)) plat::SetControlState(id, position);
}

void ListWithColumns(int id, int x, int y, int w, int h,
                     std::initializer_list<std::pair<const char*, int>> columns, unsigned flags) {
  // Creating the list view already makes column 0 from the first pair, so an empty list of columns
  // makes no control and the loop numbers from 1.
  auto it = columns.begin();
  if (it == columns.end()) return;
  if (!plat::CreateListView(id, x, y, w, h, it->first, it->second, plat::ListFullRowSelect | flags)) return;
  int column = 1;
  for (++it; it != columns.end(); ++it) plat::AddListColumn(id, column++, it->first, it->second);
}

void Choice(int id, int x, int y, int w, int h, std::initializer_list<const char*> items, int chosen,
            unsigned flags) {
  if (!plat::CreateComboBox(id, x, y, w, h, flags)) return;
  for (const char* item : items) plat::AddControlItem(id, -1, item);
  // Set after the items are in, as a zero-based index; callers check saved values themselves.
  plat::SetControlState(id, chosen);
}

void Shortcuts(int window, std::initializer_list<std::pair<int, int>> keys) {
  for (const auto& [key, item] : keys) plat::AddKeyboardShortcut(window, key, item);
}

}  // namespace toolkit
