// The toolbars of the main window (0) and the console (1): buttons with
// drawn 24 x 24 icons, texts and tooltips.
#pragma once
#include <string>

// Draws a button's icon into image number `image`; false when no picture
// could be made (any unknown number gives a plain white picture).
bool DrawToolbarIcon(int number, int image);
// Adds a button to the toolbar being built; no picture, no button.
void AddToolbarButton(int toolbar, int number, const std::string& text, const std::string& tip,
                      bool toggle = false);
void SetToolbarButtonText(int toolbar, int number, const std::string& text);
void FixToolbarButtonWidth(int toolbar, int number, const std::string& widest, const std::string& shown);
void BuildMainToolBar();
void BuildConsoleToolBar();
