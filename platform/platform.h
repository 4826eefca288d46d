// Vantrel's window layer: windows, controls, menus, toolbars, status bars,
// timers, images, fonts and drawing, all addressed by small numbers, and one
// queue of the system's own events read with a time-out.
//
// The IDE and the device windows call only this header (and scintilla_view.h
// for the code editor); nothing above this layer includes a Qt header.
//
// Conventions
// - Texts are UTF-8 std::string. Item texts of menus and buttons use "&"
//   before the access letter and "&&" for a literal "&". A menu item text may
//   hold "\t" followed by the shortcut text shown at the right.
// - Geometry is in device-independent pixels; Qt scales it for high-DPI
//   screens. Control places are relative to their parent: the window's client
//   area (below the menu bar; the toolbar and the status bar lie inside it, at
//   its top and bottom edge), a container, a panel tab or a splitter side.
// - Colours are ints as Rgb(r, g, b) builds them: red in the low byte, green
//   in the next, blue in the third; Rgba adds alpha in the top byte (used by
//   drawing only; 0 alpha there means opaque for plain Rgb values).
// - Numbers: windows, controls, menus, toolbars, status bars, images, fonts
//   and timers each have their own number space; a control number is unique
//   across all windows. Creating an object under a number that is in use
//   replaces (frees) the old one.
// - Changes the program makes (set a text, a state, a position, refill a
//   list) never produce events; only the user's actions do.
// - Everything runs on the GUI thread.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// ---------------------------------------------------------------------------
// Start-up and shutdown

// The font configuration's read, to run on a side thread made before the
// thread that calls InitPlatform; InitPlatform waits for it to end.
std::function<void()> ReadFontsAhead();
// Creates the Qt application object when there is none yet (tests may make
// their own) and prepares the registries. Returns false when no GUI can be
// started (no display).
bool InitPlatform(int argc = 0, char** argv = nullptr);
// Frees every window, control, menu, image, font and timer and empties the
// event queue. The application object stays (Qt allows only one per process).
void ShutdownPlatform();
// Milliseconds since InitPlatform on a monotonic clock.
int64_t MsClock();
// The system's double-click interval in ms.
int DoubleClickTime();
// True while the Shift (Ctrl, Alt) key is held down.
bool IsShiftDown();
bool IsControlDown();
bool IsAltDown();

constexpr int Rgb(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
constexpr uint32_t Rgba(int r, int g, int b, int a) {
  return uint32_t(r & 255) | (uint32_t(g & 255) << 8) | (uint32_t(b & 255) << 16) | (uint32_t(a & 255) << 24);
}
constexpr int Red(int c) { return c & 255; }
constexpr int Green(int c) { return (c >> 8) & 255; }
constexpr int Blue(int c) { return (c >> 16) & 255; }

// Pass as a coordinate or size to leave it unchanged.
constexpr int kKeep = -0x7fffffff;

// ---------------------------------------------------------------------------
// Events

enum class EventKind {
  None = 0,         // the wait timed out
  Control,          // control, type (and x, y for mouse kinds; text for links)
  Menu,             // menu: item, toolbar button, pop-up item or shortcut number
  WindowActivated,  // window
  FilesDropped,     // window, text: the dropped paths separated by LF
  Timer,            // window, timer
  CloseWindow,      // window (the close box; the window is NOT closed)
  WindowMoved,      // window
  WindowResized,    // window
  Key,              // window: a key its key capture took (key, text)
};

enum class ControlEventType {
  Change = 0,        // click, new choice, new track-bar position, text edited
  LeftClick,         // list views, image views, texts
  LeftDoubleClick,   // list views, canvases, image views
  RightClick,        // list views, image views
  Focus,             // the control got the keyboard focus
  LostFocus,         // the control lost the keyboard focus
  ContextMenu,       // posted by the caller itself (see PostEvent)
  MouseEnter,        // canvas
  MouseLeave,        // canvas
  MouseMove,         // canvas (merged: one pending per canvas)
  LeftButtonDown,    // canvas
  LeftButtonUp,      // canvas
  RightButtonDown,   // canvas
  RightButtonUp,     // canvas
  KeyDown,           // canvas made with CanvasKeyboard: key holds the key code
  LinkClicked,       // HTML view: text holds the link's address
};

struct Event {
  EventKind kind = EventKind::None;
  int window = -1;   // the window of the control, menu, timer or window event
  int control = -1;
  int menu = -1;
  int timer = -1;
  ControlEventType type = ControlEventType::Change;
  int x = 0, y = 0;  // mouse position inside the canvas (mouse kinds)
  int key = 0;       // KeyDown, Key: key code with modifiers (see Key), 0 for none
  std::string text;  // FilesDropped: paths joined by LF; LinkClicked: address;
                     // Key: the characters the key types
};

// Waits for one event. timeoutMs < 0: block until one arrives; 0: take one
// only if it is already waiting (pending window-system input is processed
// first); > 0: wait at most that long. Returns EventKind::None on time-out.
// Qt's own events are processed while waiting, deferred deletes are flushed
// each pass, and the call may be nested (a handler of one event may wait
// again: message boxes, a stop inside a FUNCTION, deploy waits).
Event WaitEvent(int timeoutMs);
// Appends an event to the queue (e.g. the code editor's context-menu request,
// which its mouse handler posts). Timer, move, resize and mouse-move events
// are merged as the layer's own are.
void PostEvent(const Event& event);
// Number of events waiting in the queue (window-system input not yet
// processed does not count).
int PendingEventCount();
// Drops every queued event (after processing pending window-system input).
void FlushEvents();

// ---------------------------------------------------------------------------
// Windows

enum WindowFlags : unsigned {
  WindowHidden = 1,        // opened hidden
  WindowResizable = 2,     // sizing border, minimise and maximise boxes
  WindowTool = 4,          // close and minimise boxes, fixed size
  WindowDialog = 8,        // close box only, fixed size
  WindowCentreScreen = 16, // centred on the screen
  WindowCentreParent = 32, // centred on the parent (owner) window when first shown
  WindowMaximised = 64,
};

// Opens a window with the given inner (client) size. parent >= 0 makes the
// window owned by that window (kept above it, minimised with it). x, y are
// the place on the desktop (ignored when centred). False when the window
// cannot be made.
//
// A window's place is its client area's top-left corner on the desktop (the
// menu bar included), whether the window system has framed the window yet
// or not: ResizeWindow, WindowX and WindowY all take and give that place.
// Centring centres the frame. A window that is centred or that changes size
// is moved, as KeepWindowOnScreen moves it, to stay on its screen.
bool OpenWindow(int window, int x, int y, int width, int height, const std::string& title,
                unsigned flags = WindowResizable, int parent = -1);
void CloseWindow(int window);          // destroys it with its controls, menus, timers
bool IsWindow(int window);
void ShowWindow(int window, bool show); // show (and activate) or hide
void ShowWindowNoActivate(int window);  // show without taking the focus
void RaiseWindowNoActivate(int window); // show and raise above the others, without taking the focus
// While one lives, ShowWindow and SetActiveWindow bring a window forward
// without taking the keyboard (as RaiseWindowNoActivate): for the windows
// the application brings up on its own beside the one the user types in.
class KeyboardStaysPut {
 public:
  KeyboardStaysPut();
  ~KeyboardStaysPut();
  KeyboardStaysPut(const KeyboardStaysPut&) = delete;
  KeyboardStaysPut& operator=(const KeyboardStaysPut&) = delete;
};
bool IsWindowVisible(int window);
// Whether the window has been shown or been given a place: until then its
// place is only where the toolkit parked it, not one worth remembering.
bool WindowHasPlace(int window);
// A window made when it is first needed rather than now. Until then it
// stands as a hidden window that has never been shown: IsWindow is true,
// IsWindowVisible and WindowHasPlace false, its state Normal, hiding it does
// nothing, and the keyboard shortcuts and key capture set on it are kept
// for it. Any other use of it makes it first, and so does a use of a
// control that is not found (the waiting windows are made in turn until it
// is): `make` opens the window under the same number and fills it.
void DeferWindow(int window, std::function<void()> make);
bool IsWindowDeferred(int window);  // still waiting to be made
void MakeDeferredWindows();         // every waiting window, in the order deferred
// Runs `work` once from the event loop after the window's first paint, so
// that what the work takes comes after the window stands on the screen.
void AfterFirstPaint(int window, std::function<void()> work);
void SetActiveWindow(int window);      // raise and activate (restores when minimised)
int GetActiveWindow();                 // the active window's number, or -1
enum class WindowState { Normal, Minimised, Maximised };
// Leaving the maximised state returns once the window system has given the
// window its normal place (at most a second), so a place or size given next
// holds.
void SetWindowState(int window, WindowState state);
WindowState GetWindowState(int window);
// A minimised window back to its normal state (before showing it again).
void RestoreIfMinimised(int window);
// Moves and/or resizes (inner size). kKeep leaves a value unchanged. A
// window given a new size is moved to stay on its screen.
void ResizeWindow(int window, int x, int y, int width, int height);
// Moves the window's frame onto the work area (the screen less its panels)
// of the screen it is most on, or of the nearest one when it is on none; a
// resizable window larger than that area is made smaller to fit, a
// fixed-size one keeps its size with its top-left corner on the screen.
void KeepWindowOnScreen(int window);
int WindowX(int window);      // the client area's left edge on the desktop
int WindowY(int window);      // its top edge (the menu bar's top)
int WindowWidth(int window);  // inner (client) width
int WindowHeight(int window); // inner height: below the menu bar, toolbar and status bar included
int MenuBarHeight(int window); // 0 when the window has no menu bar
void SetWindowMinimumSize(int window, int width, int height); // inner size
void SetWindowTitle(int window, const std::string& title);
std::string GetWindowTitle(int window);
void DisableWindow(int window, bool disable);
// Modal: while set, no other window of the application takes input.
void SetWindowModal(int window, bool modal);
void SetWindowStayOnTop(int window, bool onTop);
// The window this one is owned by (kept above it), -1 for none.
int WindowOwner(int window);
void CentreWindowOn(int window, int onWindow); // centre on another window (-1: the screen)
// Accepts files dropped from the file manager (FilesDropped events).
void EnableWindowDrop(int window, bool enable);

// Display rectangles (desktop coordinates, device-independent pixels).
struct Rect { int x = 0, y = 0, width = 0, height = 0; };
std::vector<Rect> Desktops();
// The place and inner size (as WindowX, WindowY, WindowWidth and
// WindowHeight give them) the window has when maximised on its screen. The
// window system applies a maximise a moment later, and until then the
// window's own place and size are those it had before.
Rect MaximisedPlace(int window);

// ---------------------------------------------------------------------------
// Window timers: a Timer event every ms milliseconds; at most one is pending
// per window and timer.

void AddWindowTimer(int window, int timer, int ms);
void RemoveWindowTimer(int window, int timer);

// ---------------------------------------------------------------------------
// Keyboard shortcuts: the key pressed in the window (whichever of its controls
// has the focus) delivers a Menu event with the item number instead of going
// to the control.

enum Key : int {
  KeyBack = 0x08, KeyTab = 0x09, KeyReturn = 0x0D, KeyEscape = 0x1B, KeySpace = 0x20,
  KeyPageUp = 0x21, KeyPageDown = 0x22, KeyEnd = 0x23, KeyHome = 0x24,
  KeyLeft = 0x25, KeyUp = 0x26, KeyRight = 0x27, KeyDown = 0x28,
  KeyInsert = 0x2D, KeyDelete = 0x2E,
  // '0'..'9' and 'A'..'Z' are their ASCII codes.
  KeyF1 = 0x70, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11, KeyF12,
  ModShift = 0x10000, ModControl = 0x20000, ModAlt = 0x40000,
};
void AddKeyboardShortcut(int window, int key, int menuItem); // replaces an existing binding
// The keyboard as the system's own windows see it (never a global hook).
// Keys held down now, in the order they went down, as virtual-key codes:
// Key codes without Mod bits, the numeric pad's digits 0x60 to 0x69, the
// left and right Shift 0xA0 / 0xA1, Ctrl 0xA2 / 0xA3, Alt 0xA4 / 0xA5 and
// Windows (Super) keys 0x5B / 0x5C, the lock keys 0x14, 0x90, 0x91, and the
// punctuation keys by their place on a US layout (0xBA ; 0xBB = 0xBC , 0xBD -
// 0xBE . 0xBF / 0xC0 ` 0xDB [ 0xDC \ 0xDD ] 0xDE '), whichever character the
// layout and Shift give. Seen only while one of the system's windows has the
// focus; all are released when the application loses it, so none sticks.
std::vector<int> HeldKeys();
// True while one of the system's windows is the active window.
bool ApplicationInFront();
// The lock keys that are on, as last seen in a key event of the system's
// windows: 1 Caps Lock, 2 Num Lock, 4 Scroll Lock (0 before any key).
int LockKeys();
// Every key counts as up until it is pressed again (a run starts: a key
// pressed before it, such as F5, is not held in the program's eyes).
void ForgetHeldKeys();
void RemoveKeyboardShortcut(int window, int key);
void RemoveAllKeyboardShortcuts(int window);
// Key capture: a key pressed in the window (whichever of its controls has the
// focus) that the test takes goes to the queue as a Key event, before the
// window's shortcuts, and never reaches the control (Tab moves no focus).
// Keys it declines go on to the shortcuts and the control as before. The
// test gets the Key code with Mod bits (0 for a key without one, such as a
// punctuation key) and the characters the key types (UTF-8). An empty test
// ends the capture.
using KeyCaptureTest = std::function<bool(int key, const std::string& text)>;
void SetKeyCapture(int window, KeyCaptureTest takes);

// ---------------------------------------------------------------------------
// Menus (menu bars and pop-up menus share one number space)

// Starts a new menu bar for the window (an old menu bar with that number is
// replaced). Items are added with MenuTitle, MenuItem, MenuSeparator,
// OpenSubMenu/CloseSubMenu until the next Create... call.
bool CreateMenuBar(int menu, int window);
bool CreatePopupMenu(int menu);
void MenuTitle(const std::string& title);
enum MenuItemFlags : unsigned { MenuCheckable = 1 };
void MenuItem(int item, const std::string& text, unsigned flags = 0);
void MenuSeparator();
void OpenSubMenu(const std::string& text);
void CloseSubMenu();
void FreeMenu(int menu);
bool IsMenu(int menu);
// Shows the pop-up menu just below a control, at its left edge, or at the
// mouse pointer when no control is given; choosing an item posts a Menu
// event whose window is the given one. Returns at once.
void DisplayPopupMenu(int menu, int window, int belowControl = -1);
// Items are found by number inside one menu (a number may be used in
// several menus: the menu bar and a pop-up menu).
void SetMenuItemChecked(int menu, int item, bool checked);
bool GetMenuItemChecked(int menu, int item);
void DisableMenuItem(int menu, int item, bool disable);
void SetMenuItemText(int menu, int item, const std::string& text);
bool HasMenuItem(int menu, int item);

// ---------------------------------------------------------------------------
// Toolbars: 24 x 24 icons with the button texts under them; a button click
// posts a Menu event with the button's number.

bool CreateToolBar(int toolbar, int window);
enum ToolBarButtonFlags : unsigned { ToolBarToggle = 1 };
// image: an image number (-1: no icon).
void ToolBarButton(int button, int image, const std::string& text, unsigned flags = 0);
void ToolBarSeparator();
void ToolBarToolTip(int toolbar, int button, const std::string& tip);
void SetToolBarButtonText(int toolbar, int button, const std::string& text);
void SetToolBarButtonState(int toolbar, int button, bool down); // toggle buttons
bool GetToolBarButtonState(int toolbar, int button);
void DisableToolBarButton(int toolbar, int button, bool disable);
// Keeps the button at least wide enough for every one of the texts.
void SetToolBarButtonWidthForTexts(int toolbar, int button, const std::vector<std::string>& texts);
int ToolBarHeight(int toolbar); // 0 when there is none
void FreeToolBar(int toolbar);

// ---------------------------------------------------------------------------
// Status bars

bool CreateStatusBar(int statusBar, int window);
// Adds a field `width` pixels wide; width -1 takes the rest of the bar. With
// a share the field is at least `width` wide and takes that share of the
// room (a field taking the rest has a share of 1).
void AddStatusBarField(int statusBar, int width, int share = 0);
void SetStatusBarText(int statusBar, int field, const std::string& text);
std::string GetStatusBarText(int statusBar, int field);
int StatusBarHeight(int statusBar); // 0 when there is none

// ---------------------------------------------------------------------------
// Controls. Every Create... call puts the control into the current control
// list: the client area of the window last opened (or chosen with
// UseWindowControls), or the container/panel tab opened with
// OpenControlList/AddPanelTab. All return false when the control cannot be made.

void UseWindowControls(int window);
void OpenControlList(int container);   // a container; following controls go into it
void CloseControlList();               // back to the previous control list

enum ControlFlags : unsigned {
  // buttons
  ButtonToggle = 1, ButtonDefault = 2,
  // texts
  TextCentre = 1, TextRight = 2, TextBorder = 4,
  // string fields and multi-line editors
  FieldReadOnly = 1, FieldNumeric = 2, FieldPassword = 4, EditorWordWrap = 8,
  // combo boxes
  ComboEditable = 1,
  // list views
  ListFullRowSelect = 1, ListGridLines = 2, ListMultiSelect = 4,
  ListFitColumns = 8,  // columns widen to show their whole header and cell texts
  // track bars
  TrackBarVertical = 1,
  // canvases
  CanvasKeyboard = 1, CanvasBorder = 2,
  // containers
  ContainerBorder = 1,
  // splitters: side by side (default: one above the other)
  SplitterVertical = 1,
};

bool CreateButton(int id, int x, int y, int w, int h, const std::string& text, unsigned flags = 0);
bool CreateText(int id, int x, int y, int w, int h, const std::string& text, unsigned flags = 0);
bool CreateStringField(int id, int x, int y, int w, int h, const std::string& text, unsigned flags = 0);
bool CreateCheckBox(int id, int x, int y, int w, int h, const std::string& text, unsigned flags = 0);
bool CreateComboBox(int id, int x, int y, int w, int h, unsigned flags = 0);
// A list view with one first column; more with AddListColumn.
bool CreateListView(int id, int x, int y, int w, int h, const std::string& firstTitle, int firstWidth,
                    unsigned flags = 0);
void AddListColumn(int id, int column, const std::string& title, int width);
void SetListColumnWidth(int id, int column, int width);
int CountListColumns(int id);
bool CreateTrackBar(int id, int x, int y, int w, int h, int minimum, int maximum, unsigned flags = 0);
bool CreateTextEditor(int id, int x, int y, int w, int h, unsigned flags = 0); // multi-line
bool CreateCanvas(int id, int x, int y, int w, int h, unsigned flags = 0);
bool CreateImageView(int id, int x, int y, int w, int h, int image = -1);
bool CreateContainer(int id, int x, int y, int w, int h, unsigned flags = 0);
bool CreateFrame(int id, int x, int y, int w, int h, const std::string& title); // titled frame, decoration only
// Puts two existing controls into a splitter (they leave their old places).
bool CreateSplitter(int id, int x, int y, int w, int h, int first, int second, unsigned flags = 0);
bool CreatePanel(int id, int x, int y, int w, int h); // tab panel
// Adds a tab and makes it the current control list (CloseControlList ends it).
int AddPanelTab(int id, const std::string& title);
// Read-only rich-text page view with clickable links (LinkClicked events; the
// view never follows a link itself).
bool CreateHtmlView(int id, int x, int y, int w, int h);
void SetHtml(int id, const std::string& html);
// The Scintilla code editor: reach it with Scintilla(id) (scintilla_view.h).
bool CreateScintilla(int id, int x, int y, int w, int h);

enum class ControlKind {
  None, Button, Text, StringField, CheckBox, ComboBox, ListView, TrackBar, TextEditor,
  Canvas, ImageView, Container, Frame, Splitter, Panel, HtmlView, Scintilla,
};
ControlKind GetControlKind(int id); // None when there is no such control
bool IsControl(int id);
int ControlWindow(int id);          // the window holding the control, or -1
void FreeControl(int id);
void HideControl(int id, bool hide);
bool IsControlHidden(int id);
void DisableControl(int id, bool disable);
bool IsControlDisabled(int id);
void ResizeControl(int id, int x, int y, int w, int h); // kKeep leaves a value
int ControlX(int id);
int ControlY(int id);
int ControlWidth(int id);
int ControlHeight(int id);
void SetControlFocus(int id);
int GetFocusControl(); // the control that has the keyboard focus, or -1
void SetControlToolTip(int id, const std::string& tip);
void SetControlFont(int id, int font); // font number; -1 = the default font
enum class ColourKind { Front, Back };
void SetControlColour(int id, ColourKind kind, int rgb);
// Turns repainting off and on again around a bulk change.
void SetControlRedraw(int id, bool redraw);

// Text: buttons, texts, check boxes, fields, multi-line editors, combo boxes
// (the edit text, or the chosen item's text), frames, panels (the current
// tab's title).
void SetControlText(int id, const std::string& text);
std::string GetControlText(int id);
// State: check box and toggle button 0/1; combo box and list view the chosen
// (current) row, -1 = none; track bar the position; panel the current tab;
// splitter the divider position (pixels of the first side).
void SetControlState(int id, int state);
int GetControlState(int id);
// Attributes of track bars, splitters and canvases.
enum class ControlAttribute {
  Minimum, Maximum,            // track bar range
  FirstMinimumSize, SecondMinimumSize, // splitter
};
void SetControlAttribute(int id, ControlAttribute attribute, int value);
int GetControlAttribute(int id, ControlAttribute attribute);

// Items of combo boxes, list views (columns separated by LF in text) and
// panels. position -1 appends.
void AddControlItem(int id, int position, const std::string& text);
void RemoveControlItem(int id, int position);
void ClearControlItems(int id);
int CountControlItems(int id);
void SetControlItemText(int id, int row, const std::string& text, int column = 0);
std::string GetControlItemText(int id, int row, int column = 0);
// List views: the row's selected state (1 selected, 0 not).
void SetControlItemState(int id, int row, int state);
int GetControlItemState(int id, int row);
void SetControlItemColour(int id, int row, ColourKind kind, int rgb, int column = -1);
void EnsureItemVisible(int id, int row);

// Multi-line editors (and string fields where it makes sense).
void AppendControlText(int id, const std::string& text); // at the end, no newline added
std::string GetSelectedText(int id);
void CopySelectionToClipboard(int id);
void SelectAllText(int id);
void ScrollTextToEnd(int id);       // view to the last line, from its start (the caret there)
int TextLineCount(int id);          // lines of a multi-line editor
void RemoveFirstTextLines(int id, int count);
// Replaces line `line` (0 = the first) of a multi-line editor in place: the
// other lines, the caret and the scroll position stay, and no event comes of
// it. Line breaks in the text are shown as spaces, so the editor keeps its
// line count. With showLine the view scrolls just enough to show the line.
// False when there is no such editor or line.
bool ReplaceTextLine(int id, int line, const std::string& text, bool showLine = false);
// A multi-line editor keeps an undo history of every change, the program's
// own included; an editor that changes all the time (a console, a log) turns
// it off so that it does not grow without end. Turning it off drops it.
void SetTextUndo(int id, bool keepHistory);
// Shows characters start to start + length - 1 of line `line` of a
// multi-line editor in these colours (-1: the editor's own) and bold; text
// written there later (AppendControlText, ReplaceTextLine) is plain again.
void SetTextLineFormat(int id, int line, int start, int length, int front, int back, bool bold);
// Reads back the colours (-1 for the editor's own) and boldness of a
// character, for tests; false when there is no such character.
bool GetTextCharFormat(int id, int line, int column, int& front, int& back, bool& bold);
// Shows a terminal's block cursor on a multi-line editor at line and column
// (from 0; past the end of the text it stands where that cell would be),
// apart from the caret; line -1 takes it away. GetTextMarker reads it back,
// for tests: false when none is shown.
void SetTextMarker(int id, int line, int column);
bool GetTextMarker(int id, int& line, int& column);
void SetTextWordWrap(int id, bool wrap);
void SetTextReadOnly(int id, bool readOnly);

// Image views: show a copy of the image (-1 clears).
void SetControlImage(int id, int image);

// Canvases: the last mouse position seen over it.
int CanvasMouseX(int id);
int CanvasMouseY(int id);

// The mouse as it is now, polled rather than told by events: whether the left
// button is held, and the pointer relative to a control's top-left corner
// (false when there is no such control).
bool LeftMouseButtonDown();
bool MousePositionInControl(int id, int& x, int& y);

// ---------------------------------------------------------------------------
// Fonts (sizes in points; family names the system lacks fall back to a
// similar face, e.g. "Consolas" to a monospaced one)

enum FontStyle : unsigned { FontBold = 256, FontItalic = 512, FontUnderline = 4 };
bool LoadFont(int font, const std::string& name, int pointSize, unsigned style = 0);
// A font whose characters are pixelHeight pixels high whatever the screen's
// resolution (for pictures drawn to pixel measures).
bool LoadFontPixels(int font, const std::string& name, int pixelHeight, unsigned style = 0);
void FreeFont(int font);
bool IsFont(int font);
int FontTextWidth(int font, const std::string& text);  // pixels
int FontTextHeight(int font, const std::string& text); // line height in pixels
// The system's own fixed-width font family ("Monospace" without a toolkit).
std::string SystemFixedFontName();
// Whether a font family is installed (not merely stood in for by another).
bool FontFamilyInstalled(const std::string& name);
// The installed family a font name draws with: the name itself, or the first
// installed family standing in for it (the name when there is none).
std::string InstalledFontFamily(const std::string& name);

// ---------------------------------------------------------------------------
// Images: 32-bit pixels 0xAARRGGBB in memory (ImagePixels)

bool CreateImage(int image, int width, int height, int rgbBackground = 0, bool alpha = false);
bool LoadImageFile(int image, const std::string& path);               // BMP, JPEG, PNG
bool CatchImage(int image, const void* data, size_t size);            // from memory
enum class ImageFormat { Bmp, Jpeg, Png };
bool SaveImageFile(int image, const std::string& path, ImageFormat format, int quality = 90);
bool CopyImage(int source, int image);
bool GrabImage(int source, int image, int x, int y, int w, int h);
bool ResizeImage(int image, int width, int height, bool smooth = true);
void FreeImage(int image);
bool IsImage(int image);
int ImageWidth(int image);
int ImageHeight(int image);
// Direct pixel access: rows of 0xAARRGGBB words; strideWords gets the words
// per row. Valid until the image is changed by another call.
uint32_t* ImagePixels(int image, int* strideWords);

// ---------------------------------------------------------------------------
// Drawing onto an image or a canvas, between StartDrawing and StopDrawing
// (one target at a time). Canvases show the result at StopDrawing.

bool StartDrawingImage(int image);
bool StartDrawingCanvas(int canvas);
void StopDrawing();
int DrawingWidth();
int DrawingHeight();
void DrawingFont(int font); // -1 = the default font
// Colours of the primitives are Rgb() values (opaque) or Rgba() with alpha.
void Plot(int x, int y, uint32_t colour);
uint32_t Point(int x, int y); // Rgb of the pixel
void DrawBox(int x, int y, int w, int h, uint32_t colour, bool filled = true);
void DrawRoundBox(int x, int y, int w, int h, int rx, int ry, uint32_t colour, bool filled = true);
void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour); // both ends drawn
void DrawCircle(int x, int y, int radius, uint32_t colour, bool filled = true);
void DrawEllipse(int x, int y, int rx, int ry, uint32_t colour, bool filled = true);
// Text at (x, y) (top-left); back < 0 leaves the background. Returns the x
// after the text.
int DrawText(int x, int y, const std::string& text, uint32_t front, int64_t back = -1);
int TextWidth(const std::string& text);  // with the drawing font
int TextHeight(const std::string& text);
void DrawImage(int image, int x, int y, int w = -1, int h = -1); // scaled when w, h given
void SetClipRect(int x, int y, int w, int h); // w < 0 removes the clipping
// Anti-aliased vector paths in floating coordinates (icons and the like).
void ScaleCoordinates(double sx, double sy);
void ResetCoordinates();
void MovePathCursor(double x, double y);
void AddPathLine(double x, double y);
void AddPathCurve(double x1, double y1, double x2, double y2, double x3, double y3);
void AddPathBox(double x, double y, double w, double h);
void AddPathCircle(double x, double y, double radius);
void AddPathEllipse(double x, double y, double rx, double ry);
void ClosePathSegment();
void FillPath(uint32_t colour, bool keep = false);           // keep: the path stays for a stroke
void StrokePath(double width, uint32_t colour, bool roundEnds = false, bool keep = false);

// ---------------------------------------------------------------------------
// Clipboard

void SetClipboardText(const std::string& text);
std::string GetClipboardText();

// ---------------------------------------------------------------------------
// Standard dialogs (modal; window events keep arriving in the queue)

// pattern: "MMBasic programs (*.bas)|*.bas|All files (*.*)|*.*"; patternIndex
// chooses the first selected pair. "" when cancelled.
std::string OpenFileRequester(const std::string& title, const std::string& startPath,
                              const std::string& pattern, int patternIndex = 0);
std::string SaveFileRequester(const std::string& title, const std::string& startPath,
                              const std::string& pattern, int patternIndex = 0);
std::string PathRequester(const std::string& title, const std::string& startPath);
// Returns the chosen Rgb colour, or -1 when cancelled.
int ColourRequester(int startRgb);
// Fills name, size and style (FontStyle bits) and returns true when chosen.
bool FontRequester(std::string& name, int& pointSize, unsigned& style);
// The answer, or "" when cancelled.
std::string InputRequester(const std::string& title, const std::string& prompt, const std::string& defaultText);
// The toolkit's own message box (a fallback): flags as the system's message
// box takes them (low bits 3 Yes/No/Cancel, 4 Yes/No, else OK; 16 error,
// 48 warning, 64 information icon). Answers 1 OK, 6 Yes, 7 No, 2 Cancel.
int SystemMessageBox(const std::string& title, const std::string& text, int flags);

// Opens a folder in the system's file manager.
bool ShowFolder(const std::string& path);

}  // namespace plat
