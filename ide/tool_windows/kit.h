// Small helpers shared by the tool window builders.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace toolkit {

// Opens a hidden window of the given style (plat::WindowTool, WindowDialog
// or WindowResizable) owned by the main window when there is one, centred on
// it when first shown unless the settings kept a place for it, and makes its
// client area the current control list.
bool OpenToolWindow(int window, int width, int height, const std::string& title,
                    unsigned style = plat::WindowTool);
// The "Always On Top" box of a remembered tool window (ticked later by
// ApplyStayOnTop from the settings).
void OnTopBox(int id, int x, int y, int w, int h);
// A track bar with its range and start position.
void Slider(int id, int x, int y, int w, int h, int minimum, int maximum, int position);
// A full-row list view with its columns (title, width), first one included.
void ListWithColumns(int id, int x, int y, int w, int h,
                     std::initializer_list<std::pair<const char*, int>> columns, unsigned flags = 0);
// A drop-down list filled with the items, the given one chosen.
void Choice(int id, int x, int y, int w, int h, std::initializer_list<const char*> items, int chosen,
            unsigned flags = 0);
// Registers (key, menu number) shortcuts of a window.
void Shortcuts(int window, std::initializer_list<std::pair<int, int>> keys);

}  // namespace toolkit
