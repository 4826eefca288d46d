// Each area handles the events of its own windows: the dispatcher looks the
// window up here and routes, so a new device adds a row, not a case.
#pragma once
#include "platform/platform.h"

// True when the handler took the event (the dispatcher then does nothing
// more with it).
using WindowEventHandler = bool (*)(const plat::Event& event);

void SetWindowEventHandler(int window, WindowEventHandler handler);
WindowEventHandler FindWindowEventHandler(int window);
void ClearWindowEventHandlers();

// What an area does to its window once the window stands (timers started,
// controls filled from the model): at once when the window is made already,
// else when it is made on first use (WindowMade). One per window.
using WindowMadeHandler = void (*)();
void OnWindowMade(int window, WindowMadeHandler fill);
void WindowMade(int window);
// Whether the window is made (not waiting to be made): a model's change is
// shown only in a window that stands; one made later is filled then.
bool WindowStands(int window);

// Every area's windows get their behaviour: each area installs its handlers
// and hooks here, once the tool windows are made (ide/area_windows.cpp).
void InstallAreaWindows();
// Each area's settings groups, before the settings file is read.
void InstallAreaSettings();
