// The event queue of the window layer: Qt's signal and event handlers append
// the system's own events here, and WaitEvent pops them, running Qt's event
// processing until an event arrives or the time-out passes.
#include "platform/platform_internal.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QStyleHints>
#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>

namespace plat {
namespace detail {

namespace {
std::deque<Event> gQueue;
QElapsedTimer gClock;
// Made once and never deleted: Qt's own globals may be gone at static
// destruction time, and the process ends anyway.
QApplication* gOwnApp = nullptr;
int gArgc = 1;
char gArg0[] = "vantrel";
char* gArgv[] = {gArg0, nullptr};

// Timer, move and resize events stand for a state, not a happening: one
// pending per timer or window is enough. Mouse moves keep only the latest place.
bool MergeInto(const Event& e) {
  for (Event& q : gQueue) {
    if (q.kind != e.kind) continue;
    switch (e.kind) {
      case EventKind::Timer:
        if (q.window == e.window && q.timer == e.timer) return true;
        break;
      case EventKind::WindowMoved:
      case EventKind::WindowResized:
        if (q.window == e.window) return true;
        break;
      case EventKind::Control:
        if (e.type == ControlEventType::MouseMove && q.type == ControlEventType::MouseMove &&
            q.control == e.control) {
          q.x = e.x;
          q.y = e.y;
          return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

// A key the window's capture took, with the characters it types, for the
// window's handler instead of its focused control.
void PostKey(int window, int key, std::string text) {
  Event e;
  e.kind = EventKind::Key;
  e.window = window;
  e.key = key;
  e.text = std::move(text);
  Post(std::move(e));
}

// A window's key capture and then its keyboard shortcuts take the key before
// the focused control sees it, as accelerators do: a registered key in a
// window always means its menu item.
class ShortcutFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* obj, QEvent* ev) override {
    // A modal dialog that opens or closes takes the key releases meant for
    // the windows it blocks (the window system gives them to the dialog, or
    // the toolkit drops them for a blocked window): what was held is let go.
    if (ev->type() == QEvent::ApplicationDeactivate || ev->type() == QEvent::WindowBlocked ||
        ev->type() == QEvent::WindowUnblocked)
      ReleaseHeldKeys();
    // A menu or other pop-up takes the keyboard while it is open.
    if ((ev->type() == QEvent::Show || ev->type() == QEvent::Hide) && obj->isWidgetType() &&
        static_cast<QWidget*>(obj)->windowType() == Qt::Popup)
      ReleaseHeldKeys();
    if ((ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::KeyPress) && obj->isWidgetType())
      NoteWindowChosen(static_cast<QWidget*>(obj)->window());
    if ((ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease) || !obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    TrackHeldKey(static_cast<QKeyEvent*>(ev));
    if (ev->type() != QEvent::KeyPress) return false;
    int window = WindowIdOf(w->window());
    if (window < 0) return false;
    WindowRec* rec = FindWindow(window);
    if (!rec || rec->widget->userDisabled) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    int code = KeyCodeOf(ke->key(), ke->modifiers());
    if (rec->keyCapture) {
      std::string text = U(ke->text());
      if (rec->keyCapture(code, text)) {
        PostKey(window, code, std::move(text));
        return true;
      }
    }
    if (code == 0 || rec->shortcuts.empty()) return false;
    auto it = rec->shortcuts.find(code);
    if (it == rec->shortcuts.end()) return false;
    PostMenu(window, it->second);
    return true;
  }
};
QPointer<ShortcutFilter> gShortcutFilter;

void FlushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}  // namespace

State& S() {
  static State s;
  return s;
}

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string U(const QString& s) { return s.toStdString(); }

QColor ColourOf(uint32_t c) {
  int a = int(c >> 24);
  return QColor(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255), a == 0 ? 255 : a);
}
int RgbOf(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

void Post(Event e) {
  if (MergeInto(e)) return;
  gQueue.push_back(std::move(e));
}

size_t QueuedEventCount() { return gQueue.size(); }

void DropQueuedEventsAfter(size_t kept) {
  if (gQueue.size() > kept) gQueue.resize(kept);
}

void PostControl(int control, ControlEventType type, int x, int y) {
  ControlRec* rec = FindControl(control);
  Event e;
  e.kind = EventKind::Control;
  e.control = control;
  e.window = rec ? rec->window : -1;
  e.type = type;
  e.x = x;
  e.y = y;
  if (rec) {
    rec->mouseX = x;
    rec->mouseY = y;
  }
  Post(std::move(e));
}

void PostMenu(int window, int item) {
  Event e;
  e.kind = EventKind::Menu;
  e.window = window;
  e.menu = item;
  Post(std::move(e));
}

int KeyCodeOf(int k, Qt::KeyboardModifiers mods) {
  int code = 0;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) code = KeyF1 + (k - Qt::Key_F1);
  else if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) code = k;
  else code = VirtualKeyOfEditingKey(k);
  if (code == 0) return 0;
  if (mods & Qt::ShiftModifier) code |= ModShift;
  if (mods & Qt::ControlModifier) code |= ModControl;
  if (mods & Qt::AltModifier) code |= ModAlt;
  return code;
}

void InstallShortcutFilter() {
  if (gShortcutFilter || !qApp) return;
  gShortcutFilter = new ShortcutFilter(qApp);
  qApp->installEventFilter(gShortcutFilter);
}

}  // namespace detail

using namespace detail;

namespace {
// Where the font configuration's read ahead is (ReadFontsAhead).
enum FontsAhead : int { kNoFontsAhead, kFontsBeingRead, kFontsRead };
std::atomic<int> gFontsAhead{kNoFontsAhead};

// The font configuration (its files read and parsed) is a good part of
// start-up, and the main window's first text needs it: it is read on a
// thread of its own while the toolkit starts and connects to the window
// system, and the toolkit finds it read when it first looks for a font. The
// application starts that read before this thread is made (ReadFontsAhead);
// anything else starts it here.
QApplication* StartToolkitReadingFonts(int& argc, char** argv) {
  std::thread fonts;
  if (gFontsAhead.load() == kNoFontsAhead) fonts = std::thread(ReadFontsAhead());
  auto* app = new QApplication(argc, argv);
  gFontsAhead.wait(kFontsBeingRead);
  if (fonts.joinable()) fonts.join();
  return app;
}
}  // namespace

// Marks the read as started here, before the side thread exists, so that
// InitPlatform on a thread made after it waits for this read instead of
// starting a second one.
std::function<void()> ReadFontsAhead() {
  gFontsAhead.store(kFontsBeingRead);
  return [] {
    FcInit();
    gFontsAhead.store(kFontsRead);
    gFontsAhead.notify_all();
  };
}

bool InitPlatform(int argc, char** argv) {
  if (!gClock.isValid()) gClock.start();
  if (!qApp) {
    if (argc > 0 && argv) {
      gArgc = argc;
      gOwnApp = StartToolkitReadingFonts(gArgc, argv);
    } else {
      gOwnApp = StartToolkitReadingFonts(gArgc, gArgv);
    }
    DeferExtensionButtonIcons();
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  QApplication::setQuitOnLastWindowClosed(false);
  // Windows font names the programs and settings use, mapped to faces that
  // exist on Linux desktops.
  QFont::insertSubstitutions("Consolas", {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Monospace"});
  QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono", "Monospace"});
  QFont::insertSubstitutions("Lucida Console", {"DejaVu Sans Mono", "Liberation Mono", "Monospace"});
  QFont::insertSubstitutions("Segoe UI", {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Sans Serif"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans", "Sans Serif"});
  InstallShortcutFilter();
  return true;
}

void ShutdownPlatform() {
  State& s = S();
  std::vector<int> ids;
  for (auto& [id, rec] : s.windows) ids.push_back(id);
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) CloseWindow(*it);
  std::vector<int> rest;
  for (auto& [id, rec] : s.controls) rest.push_back(id);
  for (int id : rest) FreeControl(id);
  std::vector<int> menus;
  for (auto& [id, rec] : s.menus) menus.push_back(id);
  for (int id : menus) FreeMenu(id);
  s.images.clear();
  s.fonts.clear();
  s.listParent = nullptr;
  s.listWindow = -1;
  s.listStack.clear();
  s.buildMenu = -1;
  s.menuStack.clear();
  s.buildToolBar = -1;
  s.deferred.clear();
  if (qApp) {
    QCoreApplication::processEvents();
    FlushDeferredDeletes();
    // The toolkit's picture cache keeps a timer on the thread that drew the
    // windows; left to the process's exit it would be stopped from the main
    // thread, which the toolkit refuses with a warning at every exit.
    QPixmapCache::clear();
  }
  gQueue.clear();
}

int64_t MsClock() {
  if (!gClock.isValid()) gClock.start();
  return gClock.elapsed();
}

int DoubleClickTime() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }
bool IsShiftDown() { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }
bool IsControlDown() { return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier; }
bool IsAltDown() { return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier; }

Event WaitEvent(int timeoutMs) {
  Event none;
  if (!qApp) {
    if (gQueue.empty()) return none;
    Event e = std::move(gQueue.front());
    gQueue.pop_front();
    return e;
  }
  // Take what the window system already holds, then look at the queue.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  FlushDeferredDeletes();
  if (gQueue.empty() && timeoutMs != 0) {
    QElapsedTimer waited;
    waited.start();
    // A timer to end the wait; its firing wakes the blocking processEvents.
    bool timedOut = false;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, [&timedOut] { timedOut = true; });
    if (timeoutMs > 0) wake.start(timeoutMs);
    while (gQueue.empty() && !timedOut) {
      if (timeoutMs > 0 && waited.elapsed() >= timeoutMs) break;
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      FlushDeferredDeletes();
    }
  }
  if (gQueue.empty()) return none;
  Event e = std::move(gQueue.front());
  gQueue.pop_front();
  return e;
}

void PostEvent(const Event& event) { Post(event); }

int PendingEventCount() { return int(gQueue.size()); }

void FlushEvents() {
  if (qApp) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    FlushDeferredDeletes();
  }
  gQueue.clear();
}

// ---------------------------------------------------------------------------
// Window timers and keyboard shortcuts

void AddWindowTimer(int window, int timer, int ms) {
  WindowRec* rec = FindWindow(window);
  if (!rec || !rec->widget) return;
  RemoveWindowTimer(window, timer);
  auto* t = new QTimer(rec->widget);
  t->setInterval(ms < 1 ? 1 : ms);
  QObject::connect(t, &QTimer::timeout, [window, timer] {
    Event e;
    e.kind = EventKind::Timer;
    e.window = window;
    e.timer = timer;
    Post(std::move(e));
  });
  rec->timers[timer] = t;
  t->start();
}

void RemoveWindowTimer(int window, int timer) {
  WindowRec* rec = FindWindow(window);
  if (!rec) return;
  auto it = rec->timers.find(timer);
  if (it == rec->timers.end()) return;
  it->second->stop();
  it->second->deleteLater();
  rec->timers.erase(it);
}

void AddKeyboardShortcut(int window, int key, int menuItem) {
  WindowRec* rec = FindWindowRecord(window);
  if (!rec) return;
  InstallShortcutFilter();
  rec->shortcuts[key] = menuItem;
}

void RemoveKeyboardShortcut(int window, int key) {
  if (WindowRec* rec = FindWindowRecord(window)) rec->shortcuts.erase(key);
}

void RemoveAllKeyboardShortcuts(int window) {
  if (WindowRec* rec = FindWindowRecord(window)) rec->shortcuts.clear();
}

void SetKeyCapture(int window, KeyCaptureTest takes) {
  WindowRec* rec = FindWindowRecord(window);
  if (!rec) return;
  InstallShortcutFilter();
  rec->keyCapture = std::move(takes);
}

}  // namespace plat
