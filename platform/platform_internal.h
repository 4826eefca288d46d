// Shared state of the window layer: the registries from numbers to Qt
// objects and the widget classes that turn Qt's events into queued events.
// Only the layer's own sources include this header.
#pragma once
#include "platform/platform.h"
#include "platform/scintilla_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace plat::detail {

QString Q(const std::string& s);
std::string U(const QString& s);
QColor ColourOf(uint32_t c);   // Rgb/Rgba value; alpha 0 counts as opaque
int RgbOf(const QColor& c);

class PlatWindow;

struct WindowRec {
  QPointer<PlatWindow> widget;
  unsigned flags = 0;
  bool shownBefore = false;
  // Where the window stood when it was hidden, until it is shown or placed.
  bool placeKept = false;
  QPoint keptPlace;
  std::map<int, QTimer*> timers;
  std::map<int, int> shortcuts;  // key code -> menu item
  KeyCaptureTest keyCapture;      // empty: no key capture
  std::function<void()> make;     // set while the window waits to be made (DeferWindow)
  // Watches the window until the window system shows it, when it was asked
  // to take the keyboard before that.
  QPointer<QObject> activationWhenShown;
};

struct ControlRec {
  ControlKind kind = ControlKind::None;
  QPointer<QWidget> widget;
  int window = -1;
  std::unique_ptr<ScintillaView> sci;
  int mouseX = 0, mouseY = 0;
};

struct MenuRec {
  QPointer<QMenuBar> bar;
  QPointer<QMenu> popup;
  int window = -1;
  std::multimap<int, QPointer<QAction>> items;
};

struct ToolBarRec {
  QPointer<QToolBar> bar;
  int window = -1;
  std::map<int, QPointer<QAction>> buttons;
};

struct StatusBarRec {
  QPointer<QStatusBar> bar;
  int window = -1;
  std::vector<QLabel*> fields;
};

struct State {
  std::map<int, WindowRec> windows;
  std::map<int, ControlRec> controls;
  std::unordered_map<const QObject*, int> controlOfWidget;
  std::map<int, MenuRec> menus;
  std::map<int, ToolBarRec> toolbars;
  std::map<int, StatusBarRec> statusBars;
  std::map<int, QImage> images;
  std::map<int, QFont> fonts;
  // Where Create... puts controls.
  QPointer<QWidget> listParent;
  int listWindow = -1;
  std::vector<std::pair<QPointer<QWidget>, int>> listStack;
  // Menu and toolbar being built.
  int buildMenu = -1;
  std::vector<QMenu*> menuStack;
  int buildToolBar = -1;
  // Window changes the program makes itself post no move/resize events.
  int quietWindowChanges = 0;
  // The window last asked to be active: by the program, or by the user
  // typing or clicking in it. A window asked before the window system shows
  // it takes the keyboard when it appears only while it is still this one.
  QPointer<QWidget> lastActivationAsked;
  // How many KeyboardStaysPut live now.
  int keyboardStaysPut = 0;
  // The windows waiting to be made, in the order they were deferred.
  std::vector<int> deferred;
};
State& S();

// Window lookups. FindWindow makes a deferred window first; FindWindowRecord
// gives a window's record whether it is made or waits to be made, without
// making it (the widget is null while it waits).
WindowRec* FindWindow(int window);
WindowRec* FindWindowRecord(int window);
// Makes the first of the windows waiting to be made; false when none waits.
bool MakeNextDeferredWindow();
PlatWindow* WindowWidget(int window);
int WindowIdOf(const QWidget* topLevel);
ControlRec* FindControl(int id);
QWidget* ControlWidget(int id);

// Queues an event (merging timer, move, resize and mouse-move events).
void Post(Event e);
// How many events wait, and dropping those queued after the first `kept`.
size_t QueuedEventCount();
void DropQueuedEventsAfter(size_t kept);
void PostControl(int control, ControlEventType type, int x = 0, int y = 0);
void PostMenu(int window, int item);

// Registers a freshly made control in the current control list.
bool AddControl(int id, ControlKind kind, QWidget* w, int x, int y, int wd, int ht);
void FreeAllControlsOf(int window);
void InstallShortcutFilter();
// The keyboard state KEYDOWN reads (keyboard_state.cpp): every key event of
// the system's widgets passes through here; losing the focus releases all.
void TrackHeldKey(QKeyEvent* event);
void ReleaseHeldKeys();
// The user has pressed a key or a mouse button in the window: a window asked
// to be active before it appeared no longer takes the keyboard from it.
void NoteWindowChosen(QWidget* topLevel);
void ClearDrawingTarget(const void* target);
// The application's style with the bars' extension button icons read when
// first drawn (deferred_icons.cpp).
void DeferExtensionButtonIcons();

// A top-level window: a menu bar on top of a client area that holds the
// controls, the toolbar (top edge) and the status bar (bottom edge).
class PlatWindow : public QWidget {
 public:
  PlatWindow(int id, QWidget* parent, Qt::WindowFlags f);
  int id() const { return id_; }
  QWidget* client() const { return client_; }
  QMenuBar* menuBar() const { return menuBar_; }
  QMenuBar* ensureMenuBar();
  void removeMenuBar();
  int menuHeight() const;
  void setToolBar(QToolBar* tb);
  void setStatusBar(QStatusBar* sb);
  void layoutClient();
  // Lays the client out now when the window is shown, else at its show.
  void layoutClientWhenShown();
  void setVisible(bool visible) override;
  bool dropEnabled = false;
  bool userDisabled = false;  // DisableWindow: no input, no shortcuts

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  int id_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  int menuH_ = 0;
  QPointer<QToolBar> toolBar_;
  QPointer<QStatusBar> statusBar_;
  bool layoutWaits_ = false;
};

// A canvas: a picture buffer the caller draws on, shown as it is; mouse and
// (optionally) key events go to the queue.
class CanvasWidget : public QWidget {
 public:
  CanvasWidget(int id, bool keyboard);
  QImage buffer;
  void ensureBuffer();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int id_;
};

// Maps a Qt key event to the layer's key code (with Mod... bits); 0 when it
// has no code.
int KeyCodeOf(int qtKey, Qt::KeyboardModifiers mods);
// The Key code (a virtual-key code) of an editing key: Enter, Esc, Backspace,
// Tab, Space, the arrows, Insert, Delete, Home, End and the page keys; 0 for
// any other Qt key. The one table behind both the shortcuts' and events' key
// codes and the keys KEYDOWN sees held.
int VirtualKeyOfEditingKey(int qtKey);

// Whether a window leaving the maximised state (client rectangle
// `maximised`) has its normal place (`normal`) as far as its client
// rectangle `now` shows: it has left the maximised place and the maximised
// size, each where its normal one differs (the window system may report the
// move and the resize apart).
bool HasLeftMaximisedPlace(const QRect& now, const QRect& maximised, const QRect& normal);

}  // namespace plat::detail
