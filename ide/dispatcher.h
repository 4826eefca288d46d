// Turns one window event into the system's reaction: control events by
// control number, menu events (menu items, toolbar buttons, shortcuts) by
// command number, timers, dropped files, closing, moving and resizing.
#pragma once
#include "platform/platform.h"

// True when the application is to quit.
bool HandleEvent(const plat::Event& event);
// The menu-command dispatch; true only for a confirmed Exit.
bool HandleMenuCommand(int command);
// The keyboard shortcuts registered at start-up (windows 0, 25, 26, 1).
void RegisterKeyboardShortcuts();
// The main window's last four shortcuts (Ctrl+D, Ctrl+F, F3, Shift+F3).
void RegisterLastShortcuts();
