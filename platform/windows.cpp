// Windows by number, with their menu bars, toolbars and status bars.
#include "platform/platform_internal.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QWindow>
#include <algorithm>

namespace plat {
namespace detail {

PlatWindow::PlatWindow(int id, QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f), id_(id) {
  client_ = new QWidget(this);
  client_->setObjectName("client");
}

QMenuBar* PlatWindow::ensureMenuBar() {
  if (!menuBar_) {
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    // Measured with an entry in it: an empty bar is lower than a filled one.
    menuBar_->addMenu("X");
    menuH_ = menuBar_->sizeHint().height();
    menuBar_->clear();
    int mh = menuH_;
    // The client area keeps its size; the window grows by the menu bar.
    QSize inner = client_->size();
    if (minimumHeight() > 0 && minimumHeight() == maximumHeight()) {
      setFixedSize(inner.width(), inner.height() + mh);
    } else {
      if (minimumHeight() > 0) setMinimumHeight(minimumHeight() + mh);
      resize(inner.width(), inner.height() + mh);
    }
    menuBar_->show();
    layoutClient();
  }
  return menuBar_;
}

void PlatWindow::removeMenuBar() {
  if (!menuBar_) return;
  int mh = menuHeight();
  delete menuBar_;
  menuBar_ = nullptr;
  QSize inner(width(), height() - mh);
  if (minimumHeight() > 0 && minimumHeight() == maximumHeight()) setFixedSize(inner);
  else resize(inner);
  layoutClient();
}

int PlatWindow::menuHeight() const { return menuBar_ ? menuH_ : 0; }

void PlatWindow::setToolBar(QToolBar* tb) {
  if (toolBar_ && toolBar_ != tb) delete toolBar_;
  toolBar_ = tb;
  layoutClient();
}

void PlatWindow::setStatusBar(QStatusBar* sb) {
  if (statusBar_ && statusBar_ != sb) delete statusBar_;
  statusBar_ = sb;
  layoutClient();
}

void PlatWindow::layoutClient() {
  layoutWaits_ = false;
  if (menuBar_ && menuBar_->sizeHint().height() > menuH_) {
    // The bar grew (a taller font): the window grows with it, the client stays.
    int inner = height() - menuH_;
    menuH_ = menuBar_->sizeHint().height();
    if (minimumHeight() > 0 && minimumHeight() == maximumHeight()) setFixedSize(width(), inner + menuH_);
    else resize(width(), inner + menuH_);
  }
  int mh = menuHeight();
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), mh);
  client_->setGeometry(0, mh, width(), height() - mh);
  if (toolBar_) {
    toolBar_->setGeometry(0, 0, client_->width(), toolBar_->sizeHint().height());
    toolBar_->raise();
  }
  if (statusBar_) {
    int sh = statusBar_->sizeHint().height();
    statusBar_->setGeometry(0, client_->height() - sh, client_->width(), sh);
    statusBar_->raise();
  }
}

// A hidden window's bars may change many times while it is built (a toolbar
// gains a button at a time): its client is laid out once, when it is shown.
void PlatWindow::layoutClientWhenShown() {
  if (isVisible()) layoutClient();
  else layoutWaits_ = true;
}

void PlatWindow::setVisible(bool visible) {
  if (visible && layoutWaits_) layoutClient();
  QWidget::setVisible(visible);
}

void PlatWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutClient();
  if (S().quietWindowChanges == 0) {
    Event ev;
    ev.kind = EventKind::WindowResized;
    ev.window = id_;
    Post(std::move(ev));
  }
}

void PlatWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (S().quietWindowChanges == 0) {
    Event ev;
    ev.kind = EventKind::WindowMoved;
    ev.window = id_;
    Post(std::move(ev));
  }
}

// The close box only asks; the owner decides whether the window goes.
void PlatWindow::closeEvent(QCloseEvent* e) {
  e->ignore();
  Event ev;
  ev.kind = EventKind::CloseWindow;
  ev.window = id_;
  Post(std::move(ev));
}

void NoteWindowChosen(QWidget* topLevel) {
  if (topLevel && topLevel->windowType() != Qt::Popup) S().lastActivationAsked = topLevel;
}

void PlatWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    Event ev;
    ev.kind = EventKind::WindowActivated;
    ev.window = id_;
    Post(std::move(ev));
  }
}

void PlatWindow::dragEnterEvent(QDragEnterEvent* e) {
  if (dropEnabled && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void PlatWindow::dropEvent(QDropEvent* e) {
  if (!dropEnabled) return;
  QStringList paths;
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  if (paths.isEmpty()) return;
  e->acceptProposedAction();
  Event ev;
  ev.kind = EventKind::FilesDropped;
  ev.window = id_;
  ev.text = U(paths.join('\n'));
  Post(std::move(ev));
}

WindowRec* FindWindowRecord(int window) {
  auto& w = S().windows;
  auto it = w.find(window);
  if (it == w.end() || (!it->second.widget && !it->second.make)) return nullptr;
  return &it->second;
}

namespace {
// Makes a window that waits to be made. Whatever was being built when the
// first use came (a window's controls, a menu, a toolbar) goes on being
// built where it was once the window stands. The events its making posts
// (controls set to their start values) are dropped: they would hand the
// models back values they may have moved on from since start-up.
void MakeDeferredWindow(int window) {
  State& s = S();
  auto it = s.windows.find(window);
  if (it == s.windows.end() || it->second.widget || !it->second.make) return;
  std::function<void()> make = std::move(it->second.make);
  it->second.make = nullptr;
  s.deferred.erase(std::remove(s.deferred.begin(), s.deferred.end(), window), s.deferred.end());
  const QPointer<QWidget> listParent = s.listParent;
  const int listWindow = s.listWindow;
  const auto listStack = s.listStack;
  const int buildMenu = s.buildMenu;
  const std::vector<QMenu*> menuStack = s.menuStack;
  const int buildToolBar = s.buildToolBar;
  const size_t queued = QueuedEventCount();
  make();
  DropQueuedEventsAfter(queued);
  s.listParent = listParent;
  s.listWindow = listWindow;
  s.listStack = listStack;
  s.buildMenu = buildMenu;
  s.menuStack = menuStack;
  s.buildToolBar = buildToolBar;
  // A maker that made nothing leaves no window behind.
  auto made = s.windows.find(window);
  if (made != s.windows.end() && !made->second.widget) s.windows.erase(made);
}
}  // namespace

WindowRec* FindWindow(int window) {
  auto& w = S().windows;
  auto it = w.find(window);
  if (it == w.end()) return nullptr;
  if (!it->second.widget && it->second.make) {
    MakeDeferredWindow(window);
    it = w.find(window);
    if (it == w.end()) return nullptr;
  }
  if (!it->second.widget) return nullptr;
  return &it->second;
}

bool MakeNextDeferredWindow() {
  auto& deferred = S().deferred;
  if (deferred.empty()) return false;
  const int window = deferred.front();
  deferred.erase(deferred.begin());
  MakeDeferredWindow(window);
  return true;
}

PlatWindow* WindowWidget(int window) {
  WindowRec* rec = FindWindow(window);
  return rec ? rec->widget.data() : nullptr;
}

int WindowIdOf(const QWidget* topLevel) {
  if (!topLevel) return -1;
  for (auto& [id, rec] : S().windows)
    if (rec.widget == topLevel) return id;
  return -1;
}

namespace {
struct Quiet {
  Quiet() { ++S().quietWindowChanges; }
  ~Quiet() { --S().quietWindowChanges; }
};

QMenu* CurrentBuildMenu() {
  State& s = S();
  return s.menuStack.empty() ? nullptr : s.menuStack.back();
}

MenuRec* FindMenu(int menu) {
  auto it = S().menus.find(menu);
  return it == S().menus.end() ? nullptr : &it->second;
}

ToolBarRec* FindToolBar(int tb) {
  auto it = S().toolbars.find(tb);
  if (it == S().toolbars.end() || !it->second.bar) return nullptr;
  return &it->second;
}

StatusBarRec* FindStatusBar(int sb) {
  auto it = S().statusBars.find(sb);
  if (it == S().statusBars.end() || !it->second.bar) return nullptr;
  return &it->second;
}

template <typename F>
void ForItems(int menu, int item, F f) {
  MenuRec* m = FindMenu(menu);
  if (!m) return;
  auto range = m->items.equal_range(item);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second) f(it->second.data());
}

bool IsOffscreen() { return QGuiApplication::platformName() == "offscreen"; }

// Whether the window system shows the window now.
bool StandsOnScreen(const QWidget* w) {
  const QWindow* handle = w->windowHandle();
  return handle && handle->isExposed();
}

// Watches a window asked to take the keyboard before the window system
// showed it, until it appears: it comes forward then, and takes the
// keyboard only if it is still the window last asked for, by the program or
// by the user typing or clicking in another. However long the window system
// takes, a window made late never takes the keyboard from the one the user
// has moved on to.
class ActivationWhenShown : public QObject {
 public:
  explicit ActivationWhenShown(QWidget* w) : QObject(w->windowHandle()), window_(w) {
    w->windowHandle()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Expose || !window_ || !StandsOnScreen(window_)) return false;
    QPointer<QWidget> w = window_;
    window_ = nullptr;
    deleteLater();
    // (The offscreen platform of the tests cannot raise windows and says so.)
    if (!IsOffscreen()) w->raise();
    QWidget* last = S().lastActivationAsked;
    if (last == w && w->isVisible()) {
      w->activateWindow();
    } else if (IsOffscreen() && last && last->isVisible()) {
      // The offscreen window system activates every window it shows: the
      // window chosen since gets the keyboard back, as a desktop's window
      // manager leaves it there.
      last->activateWindow();
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

// A window shown without taking the keyboard, or hidden, gives up an
// activation that waited for it to appear.
void DropActivationWhenShown(WindowRec* rec) {
  if (rec->activationWhenShown) rec->activationWhenShown->deleteLater();
  rec->activationWhenShown = nullptr;
}

// Raises and activates a window the window system shows; one it does not
// show yet (just made, or shown again) does so when it appears.
void RaiseAndActivate(WindowRec* rec, PlatWindow* w) {
  S().lastActivationAsked = w;
  DropActivationWhenShown(rec);
  if (!StandsOnScreen(w) && w->windowHandle()) {
    rec->activationWhenShown = new ActivationWhenShown(w);
    return;
  }
  if (!IsOffscreen()) w->raise();
  w->activateWindow();
}

}  // namespace

// The toolkit makes a shown window's native window anew at times (for a
// child that draws with OpenGL, for Always On Top), and the new one does not
// have the keyboard: the window last asked to have it asks again.
bool PlatWindow::event(QEvent* e) {
  const bool handled = QWidget::event(e);
  if (e->type() == QEvent::WinIdChange && isVisible() && S().lastActivationAsked == this)
    if (WindowRec* rec = FindWindowRecord(id_)) RaiseAndActivate(rec, this);
  return handled;
}

namespace {

// The window system is not to give the window the keyboard when it shows
// it next: the window takes it, if at all, when asked (RaiseAndActivate).
// The toolkit tells the window system only when it makes the native window,
// which KeepOwned has done already: the native window is told too.
void ShowWithoutActivating(QWidget* w) {
  w->setAttribute(Qt::WA_ShowWithoutActivating, true);
  if (QWindow* handle = w->windowHandle()) handle->setProperty("_q_showWithoutActivating", true);
}

// An owned window is a transient of its owner: the window manager keeps it
// above the owner and minimises it with it. The owner's native window may
// not exist yet (windows are opened hidden), and changing a window's flags
// (Always On Top) makes a new native window: both are made here and the
// link is set again before every show.
void KeepOwned(PlatWindow* w) {
  QWidget* owner = w->parentWidget();
  if (!owner || !w->isWindow()) return;
  owner->winId();
  w->winId();
  QWindow* handle = w->windowHandle();
  QWindow* ownerHandle = owner->windowHandle();
  if (handle && ownerHandle && handle->transientParent() != ownerHandle) handle->setTransientParent(ownerHandle);
}

// A window's place is its client area's top-left corner: the window system
// honours that place even before it has framed the window, while a frame
// place is only right once the frame's size is known, and a place saved as
// one and given back as the other creeps by the title bar's height.
void PlaceClient(PlatWindow* w, QPoint place) {
  if (w->geometry().topLeft() != place) w->setGeometry(QRect(place, w->size()));
}

// A hidden window comes back where it stood, even when the window system
// moved it while it was away (some move it to the desktop's corner).
void ReturnToKeptPlace(WindowRec* rec, PlatWindow* w) {
  if (rec->placeKept) PlaceClient(w, rec->keptPlace);
  rec->placeKept = false;
}

QMargins MarginsBetween(const QWidget* w) {
  const QRect frame = w->frameGeometry(), client = w->geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

// The window system's frame around a window: as Qt learnt it for this
// window or, when it has not (before the window is framed, and on some
// window systems even after), for another one; else the usual title bar and
// border, which errs towards keeping a window wholly on its screen.
QMargins FrameMargins(const PlatWindow* w) {
  QMargins m = MarginsBetween(w);
  if (!m.isNull()) return m;
  for (auto& [id, rec] : S().windows) {
    if (!rec.widget || rec.widget == w) continue;
    m = MarginsBetween(rec.widget);
    if (!m.isNull()) return m;
  }
  const QStyle* style = QApplication::style();
  const int border = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
  return QMargins(border, style->pixelMetric(QStyle::PM_TitleBarHeight), border, border);
}

// The work area (the screen less its panels) of the screen that holds most
// of the rectangle, or of the nearest screen when none holds any of it.
QRect WorkAreaFor(const QRect& r) {
  QRect best;
  long long bestOverlap = -1, bestDistance = -1;
  for (QScreen* sc : QGuiApplication::screens()) {
    const QRect area = sc->availableGeometry();
    const QRect common = area.intersected(r);
    const long long overlap = common.isEmpty() ? 0 : (long long)common.width() * common.height();
    const QPoint d = area.center() - r.center();
    const long long distance = (long long)d.x() * d.x() + (long long)d.y() * d.y();
    if (overlap > bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
      best = area;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  return best;
}

// The one rule for places and sizes: a frame is moved onto the work area of
// its screen and, when it may be resized, made no larger than that area; a
// fixed-size frame larger than the area keeps its top-left corner (the title
// bar) on it.
QRect FitToScreen(QRect frame, bool mayShrink) {
  const QRect area = WorkAreaFor(frame);
  if (area.isEmpty()) return frame;
  if (mayShrink) frame.setSize(frame.size().boundedTo(area.size()));
  const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
  const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
  frame.moveTopLeft(QPoint(x, y));
  return frame;
}

bool IsResizable(const QWidget* w) { return w->minimumSize() != w->maximumSize(); }

// A status bar field shows as much of its text as fits, ending in "...",
// with the whole text as its tip; text() stays the whole text.
class StatusField : public QLabel {
 public:
  explicit StatusField(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }
  void showText(const QString& text) {
    setText(text);
    updateTip();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = contentsRect();
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), shownText(), foregroundRole());
  }
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    updateTip();
  }
  // The field's least width, whatever its text: the bar shares its room by
  // the fields' shares alone, so a field does not jump as texts change.
  QSize sizeHint() const override { return QSize(minimumWidth(), QLabel::sizeHint().height()); }

 private:
  QString shownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()); }
  void updateTip() { setToolTip(shownText() == text() ? QString() : text()); }
};

// Keeps the window on its screen: where it stands now, or, while it is
// hidden with a place kept, where it will stand when shown again. With
// mayShrink a resizable window is also made small enough for the screen.
void KeepOnScreen(WindowRec* rec, PlatWindow* w, bool mayShrink) {
  const QMargins m = FrameMargins(w);
  const QPoint place = rec->placeKept ? rec->keptPlace : w->geometry().topLeft();
  const QRect frame = QRect(place, w->size()).marginsAdded(m);
  const QRect fitted = FitToScreen(frame, mayShrink && IsResizable(w));
  if (fitted.size() != frame.size()) w->resize(fitted.marginsRemoved(m).size());
  const QPoint client = fitted.marginsRemoved(m).topLeft();
  if (rec->placeKept) rec->keptPlace = client;
  else PlaceClient(w, client);
}

// The window system gives a maximised window its normal place back a moment
// after it is asked, and a place or size given before then is lost under it
// (the window ends maximised in name at the size given). It may report the
// move and the resize apart: the window system's events are taken until the
// window has its normal place, for at most a second.
void AwaitNormalPlace(PlatWindow* w, const QRect& maximised, const QRect& normal) {
  QElapsedTimer waited;
  waited.start();
  while (!HasLeftMaximisedPlace(w->geometry(), maximised, normal) && waited.elapsed() < 1000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!HasLeftMaximisedPlace(w->geometry(), maximised, normal)) QThread::msleep(5);
  }
}

// The place and size of the window (its menu bar included) when maximised
// on its screen: the work area less the frame.
QRect MaximisedRect(const PlatWindow* w) {
  return WorkAreaFor(w->frameGeometry()).marginsRemoved(FrameMargins(w));
}

// The window system gives a window its maximised size a moment after it is
// asked, and whatever is laid out or restored for the window's size before
// then (the splitters' positions) is laid out for the old size: the window
// system's events are taken until the size has changed, or the window
// already has the maximised size, for at most a second.
void AwaitMaximisedSize(PlatWindow* w, const QSize& normal) {
  const QSize maximised = MaximisedRect(w).size();
  auto arrived = [&] { return w->size() != normal || w->size() == maximised; };
  QElapsedTimer waited;
  waited.start();
  while (!arrived() && waited.elapsed() < 1000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!arrived()) QThread::msleep(5);
  }
}

// Centres the window's frame on a rectangle, keeping it on its screen.
void CentreFrameOn(WindowRec* rec, PlatWindow* w, const QRect& outer) {
  const QMargins m = FrameMargins(w);
  const QSize frame = w->size().grownBy(m);
  PlaceClient(w, QPoint(outer.x() + (outer.width() - frame.width()) / 2 + m.left(),
                        outer.y() + (outer.height() - frame.height()) / 2 + m.top()));
  rec->placeKept = false;
  KeepOnScreen(rec, w, false);
}
}  // namespace

bool HasLeftMaximisedPlace(const QRect& now, const QRect& maximised, const QRect& normal) {
  const bool moved = normal.topLeft() == maximised.topLeft() || now.topLeft() != maximised.topLeft();
  const bool resized = normal.size() == maximised.size() || now.size() != maximised.size();
  return moved && resized;
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------------------
// Windows

bool OpenWindow(int window, int x, int y, int width, int height, const std::string& title, unsigned flags,
                int parent) {
  if (!qApp) return false;
  // The keys given to a window that waited to be made are its keys now.
  WindowRec rec;
  if (auto old = S().windows.find(window); old != S().windows.end() && !old->second.widget) {
    rec.shortcuts = std::move(old->second.shortcuts);
    rec.keyCapture = std::move(old->second.keyCapture);
  }
  CloseWindow(window);
  QWidget* owner = parent >= 0 ? WindowWidget(parent) : nullptr;
  // X11 window managers keep a window above another only for the transient
  // kinds (a dialog among them): an owned window is one.
  Qt::WindowFlags f = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint;
  if (flags & WindowDialog) {
    // close box only
  } else if (flags & WindowTool) {
    f |= Qt::WindowMinimizeButtonHint;
  } else {
    f |= Qt::WindowMinMaxButtonsHint;
  }
  auto* w = new PlatWindow(window, owner, f);
  w->setWindowTitle(Q(title));
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  rec.widget = w;
  rec.flags = flags;
  S().windows[window] = rec;
  QObject::connect(w, &QObject::destroyed, [window, w] {
    auto it = S().windows.find(window);
    if (it != S().windows.end() && (it->second.widget == nullptr || it->second.widget == w)) S().windows.erase(it);
  });
  {
    Quiet q;
    if ((flags & (WindowTool | WindowDialog)) && !(flags & WindowResizable)) w->setFixedSize(width, height);
    else w->resize(width, height);
    if (flags & WindowCentreScreen) {
      if (QScreen* sc = QGuiApplication::primaryScreen()) CentreFrameOn(&S().windows[window], w, sc->availableGeometry());
    } else if (x != kKeep && y != kKeep && x >= -32000 && y >= -32000) {
      PlaceClient(w, QPoint(x, y));
    }
    w->layoutClient();
  }
  KeepOwned(w);
  UseWindowControls(window);
  if (flags & WindowMaximised) w->setWindowState(Qt::WindowMaximized);
  if (!(flags & WindowHidden)) ShowWindow(window, true);
  return true;
}

void CloseWindow(int window) {
  auto& deferred = S().deferred;
  deferred.erase(std::remove(deferred.begin(), deferred.end(), window), deferred.end());
  WindowRec* rec = FindWindowRecord(window);
  if (!rec || !rec->widget) {
    S().windows.erase(window);
    return;
  }
  PlatWindow* w = rec->widget;
  for (auto& [t, timer] : rec->timers) timer->stop();
  // Owned windows go with their owner: forget them first.
  for (auto& [id, other] : S().windows)
    if (id != window && other.widget && other.widget->parentWidget() == w) {
      other.widget->setParent(nullptr, other.widget->windowFlags());
    }
  FreeAllControlsOf(window);
  std::vector<int> menus;
  for (auto& [id, m] : S().menus)
    if (m.window == window && m.bar) menus.push_back(id);
  for (int id : menus) S().menus.erase(id);
  for (auto it = S().toolbars.begin(); it != S().toolbars.end();)
    it = it->second.window == window ? S().toolbars.erase(it) : std::next(it);
  for (auto it = S().statusBars.begin(); it != S().statusBars.end();)
    it = it->second.window == window ? S().statusBars.erase(it) : std::next(it);
  S().windows.erase(window);
  if (S().listWindow == window) {
    S().listParent = nullptr;
    S().listWindow = -1;
    S().listStack.clear();
  }
  w->hide();
  w->deleteLater();
}

bool IsWindow(int window) { return FindWindowRecord(window) != nullptr; }

void DeferWindow(int window, std::function<void()> make) {
  if (!make) return;
  CloseWindow(window);
  WindowRec& rec = S().windows[window];
  rec.make = std::move(make);
  S().deferred.push_back(window);
}

bool IsWindowDeferred(int window) {
  WindowRec* rec = FindWindowRecord(window);
  return rec && !rec->widget;
}

void MakeDeferredWindows() {
  while (MakeNextDeferredWindow()) {
  }
}

void AfterFirstPaint(int window, std::function<void()> work) {
  PlatWindow* w = WindowWidget(window);
  if (!w || !work) return;
  // Watches the window's paints until the first one, then hands the work to
  // the event loop: it runs once that paint has gone to the screen.
  class FirstPaint : public QObject {
   public:
    explicit FirstPaint(std::function<void()> work, QObject* parent) : QObject(parent), work_(std::move(work)) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && work_) {
        QTimer::singleShot(0, qApp, std::move(work_));
        work_ = nullptr;
        deleteLater();
      }
      return false;
    }

   private:
    std::function<void()> work_;
  };
  w->installEventFilter(new FirstPaint(std::move(work), w));
}

KeyboardStaysPut::KeyboardStaysPut() { ++S().keyboardStaysPut; }
KeyboardStaysPut::~KeyboardStaysPut() { --S().keyboardStaysPut; }

void ShowWindow(int window, bool show) {
  if (!show && IsWindowDeferred(window)) return;  // never shown: nothing to hide
  if (show && S().keyboardStaysPut > 0) {
    RaiseWindowNoActivate(window);
    return;
  }
  WindowRec* rec = FindWindow(window);
  if (!rec) return;
  PlatWindow* w = rec->widget;
  Quiet q;
  if (!show) {
    if (w->isVisible()) {
      rec->keptPlace = w->geometry().topLeft();
      rec->placeKept = true;
    }
    DropActivationWhenShown(rec);
    w->hide();
    return;
  }
  ReturnToKeptPlace(rec, w);
  if (!rec->shownBefore && (rec->flags & WindowCentreParent)) {
    if (QWidget* owner = w->parentWidget()) CentreFrameOn(rec, w, owner->frameGeometry());
  }
  rec->shownBefore = true;
  KeepOwned(w);
  ShowWithoutActivating(w);
  if (w->isMinimized()) w->showNormal();
  else w->show();
  RaiseAndActivate(rec, w);
}

namespace {
// The window that has the keyboard, or, while none has it, the one last
// asked to take it (shown a moment ago, its activation not come yet).
QWindow* FocusWindowToKeep() {
  if (QWindow* focus = QGuiApplication::focusWindow()) return focus;
  QWidget* asked = S().lastActivationAsked;
  return asked && asked->isVisible() ? asked->windowHandle() : nullptr;
}
}  // namespace

void ShowWindowNoActivate(int window) {
  WindowRec* rec = FindWindow(window);
  if (!rec) return;
  PlatWindow* w = rec->widget;
  Quiet q;
  ReturnToKeptPlace(rec, w);
  if (!rec->shownBefore && (rec->flags & WindowCentreParent)) {
    if (QWidget* owner = w->parentWidget()) CentreFrameOn(rec, w, owner->frameGeometry());
  }
  rec->shownBefore = true;
  KeepOwned(w);
  ShowWithoutActivating(w);
  DropActivationWhenShown(rec);
  // The offscreen window system activates every window it shows: the window
  // that had the focus, or is still to get it, gets it back, as a desktop's
  // window manager keeps it.
  QWindow* focus = IsOffscreen() ? FocusWindowToKeep() : nullptr;
  if (w->isMinimized()) w->showNormal();
  else w->show();
  if (focus && focus != w->windowHandle()) focus->requestActivate();
}

// A window brought to the front for the user to see while the keyboard
// stays in the window the user is typing in.
void RaiseWindowNoActivate(int window) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return;
  ShowWindowNoActivate(window);
  if (!IsOffscreen()) w->raise();
}

bool IsWindowVisible(int window) {
  WindowRec* rec = FindWindowRecord(window);
  return rec && rec->widget && rec->widget->isVisible();
}

bool WindowHasPlace(int window) {
  WindowRec* rec = FindWindowRecord(window);
  return rec && rec->widget && (rec->shownBefore || rec->widget->isVisible());
}

void SetActiveWindow(int window) {
  if (S().keyboardStaysPut > 0) {
    RaiseWindowNoActivate(window);
    return;
  }
  WindowRec* rec = FindWindow(window);
  if (!rec) return;
  PlatWindow* w = rec->widget;
  Quiet q;
  if (!w->isVisible()) ReturnToKeptPlace(rec, w);
  KeepOwned(w);
  ShowWithoutActivating(w);
  if (w->isMinimized()) w->showNormal();
  if (!w->isVisible()) w->show();
  RaiseAndActivate(rec, w);
}

int GetActiveWindow() { return WindowIdOf(QApplication::activeWindow()); }

void SetWindowState(int window, WindowState state) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return;
  const bool restoring = state == WindowState::Normal && w->isMaximized() && w->isVisible();
  const bool maximising = state == WindowState::Maximised && !w->isMaximized() && w->isVisible();
  const QRect maximised = w->geometry(), normal = w->normalGeometry();
  const QSize size = w->size();
  {
    Quiet q;
    switch (state) {
      case WindowState::Normal: w->setWindowState(Qt::WindowNoState); break;
      case WindowState::Minimised: w->setWindowState(Qt::WindowMinimized); break;
      case WindowState::Maximised: w->setWindowState(Qt::WindowMaximized); break;
    }
  }
  if (restoring) AwaitNormalPlace(w, maximised, normal);
  if (maximising) AwaitMaximisedSize(w, size);
}

WindowState GetWindowState(int window) {
  WindowRec* rec = FindWindowRecord(window);
  PlatWindow* w = rec ? rec->widget.data() : nullptr;
  if (!w) return WindowState::Normal;
  if (w->isMinimized()) return WindowState::Minimised;
  if (w->isMaximized()) return WindowState::Maximised;
  return WindowState::Normal;
}

void RestoreIfMinimised(int window) {
  if (GetWindowState(window) == WindowState::Minimised) SetWindowState(window, WindowState::Normal);
}

void ResizeWindow(int window, int x, int y, int width, int height) {
  WindowRec* rec = FindWindow(window);
  if (!rec) return;
  PlatWindow* w = rec->widget;
  Quiet q;
  QPoint pos = w->geometry().topLeft();
  if (x != kKeep) pos.setX(x);
  if (y != kKeep) pos.setY(y);
  PlaceClient(w, pos);
  // A window given its place before it was ever shown stays there.
  if (x != kKeep || y != kKeep) {
    rec->shownBefore = true;
    rec->placeKept = false;
  }
  int mh = w->menuHeight();
  QSize inner(width == kKeep ? w->width() : width, height == kKeep ? w->height() - mh : height);
  QSize outer(inner.width(), inner.height() + mh);
  if (outer != w->size()) {
    if (!IsResizable(w)) w->setFixedSize(outer);
    else w->resize(outer);
    // A window that grows stays on its screen.
    KeepOnScreen(rec, w, false);
  }
  w->layoutClient();
}

void KeepWindowOnScreen(int window) {
  WindowRec* rec = FindWindow(window);
  if (!rec) return;
  Quiet q;
  // Its native window first: where the window system tells the frame before
  // the window is shown, the window is fitted with its own frame.
  rec->widget->winId();
  KeepOnScreen(rec, rec->widget, true);
  rec->widget->layoutClient();
}

int WindowX(int window) {
  PlatWindow* w = WindowWidget(window);
  return w ? w->geometry().x() : 0;
}
int WindowY(int window) {
  PlatWindow* w = WindowWidget(window);
  return w ? w->geometry().y() : 0;
}
int WindowWidth(int window) {
  PlatWindow* w = WindowWidget(window);
  return w ? w->width() : 0;
}
int WindowHeight(int window) {
  PlatWindow* w = WindowWidget(window);
  return w ? w->height() - w->menuHeight() : 0;
}
// Where the window system puts a maximised window: the work area of the
// screen the window is most on, less the frame, the menu bar counted as
// WindowY and WindowHeight count it.
Rect MaximisedPlace(int window) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return {};
  const QRect client = MaximisedRect(w);
  return {client.x(), client.y(), client.width(), client.height() - w->menuHeight()};
}
int MenuBarHeight(int window) {
  PlatWindow* w = WindowWidget(window);
  return w ? w->menuHeight() : 0;
}

void SetWindowMinimumSize(int window, int width, int height) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return;
  Quiet q;
  w->setMinimumSize(width, height + w->menuHeight());
}

void SetWindowTitle(int window, const std::string& title) {
  if (PlatWindow* w = WindowWidget(window)) w->setWindowTitle(Q(title));
}

std::string GetWindowTitle(int window) {
  PlatWindow* w = WindowWidget(window);
  return w ? U(w->windowTitle()) : std::string();
}

// Only the window's own content is disabled: disabling the Qt window itself
// would also disable every window it owns (a message box among them).
void DisableWindow(int window, bool disable) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return;
  w->userDisabled = disable;
  w->client()->setEnabled(!disable);
  if (QMenuBar* bar = w->menuBar()) bar->setEnabled(!disable);
}

void SetWindowModal(int window, bool modal) {
  PlatWindow* w = WindowWidget(window);
  const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
  if (!w || w->windowModality() == wanted) return;
  Quiet q;
  // Qt takes a new modality only while the window is hidden.
  bool visible = w->isVisible();
  if (visible) w->hide();
  w->setWindowModality(wanted);
  if (visible) w->show();
}

void SetWindowStayOnTop(int window, bool onTop) {
  PlatWindow* w = WindowWidget(window);
  if (!w || bool(w->windowFlags() & Qt::WindowStaysOnTopHint) == onTop) return;
  Quiet q;
  bool visible = w->isVisible();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  KeepOwned(w);
  if (visible) w->show();
}

int WindowOwner(int window) {
  PlatWindow* w = WindowWidget(window);
  QWindow* handle = w ? w->windowHandle() : nullptr;
  QWindow* owner = handle ? handle->transientParent() : nullptr;
  if (!owner) return -1;
  for (auto& [id, rec] : S().windows)
    if (rec.widget && rec.widget->windowHandle() == owner) return id;
  return -1;
}

void CentreWindowOn(int window, int onWindow) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return;
  QRect outer;
  if (PlatWindow* o = WindowWidget(onWindow)) outer = o->frameGeometry();
  else if (QScreen* sc = QGuiApplication::primaryScreen()) outer = sc->availableGeometry();
  else return;
  Quiet q;
  CentreFrameOn(FindWindow(window), w, outer);
}

void EnableWindowDrop(int window, bool enable) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return;
  w->dropEnabled = enable;
  w->setAcceptDrops(enable);
}

std::vector<Rect> Desktops() {
  std::vector<Rect> out;
  for (QScreen* sc : QGuiApplication::screens()) {
    QRect g = sc->geometry();
    out.push_back({g.x(), g.y(), g.width(), g.height()});
  }
  return out;
}

// ---------------------------------------------------------------------------
// Menus

bool CreateMenuBar(int menu, int window) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return false;
  State& s = S();
  // A window has one menu bar: building it again reuses the bar, so the
  // window does not change size.
  for (auto it = s.menus.begin(); it != s.menus.end();)
    it = (it->second.window == window && it->second.bar) || it->first == menu ? s.menus.erase(it) : std::next(it);
  QMenuBar* bar = w->ensureMenuBar();
  bar->clear();
  MenuRec rec;
  rec.bar = bar;
  rec.window = window;
  s.menus[menu] = rec;
  s.buildMenu = menu;
  s.menuStack.clear();
  return true;
}

bool CreatePopupMenu(int menu) {
  if (!qApp) return false;
  FreeMenu(menu);
  State& s = S();
  MenuRec rec;
  rec.popup = new QMenu();
  s.menus[menu] = rec;
  s.buildMenu = menu;
  s.menuStack.clear();
  s.menuStack.push_back(rec.popup);
  return true;
}

void MenuTitle(const std::string& title) {
  State& s = S();
  MenuRec* m = FindMenu(s.buildMenu);
  if (!m) return;
  if (m->bar) {
    s.menuStack.clear();
    s.menuStack.push_back(m->bar->addMenu(Q(title)));
    if (PlatWindow* w = WindowWidget(m->window)) w->layoutClient();
  }
}

void MenuItem(int item, const std::string& text, unsigned flags) {
  State& s = S();
  MenuRec* m = FindMenu(s.buildMenu);
  QMenu* parent = CurrentBuildMenu();
  if (!m || !parent) return;
  QAction* a = parent->addAction(Q(text));
  if (flags & MenuCheckable) a->setCheckable(true);
  int menu = s.buildMenu;
  QObject::connect(a, &QAction::triggered, [menu, item] {
    MenuRec* mr = FindMenu(menu);
    PostMenu(mr ? mr->window : -1, item);
  });
  m->items.emplace(item, a);
}

void MenuSeparator() {
  if (QMenu* parent = CurrentBuildMenu()) parent->addSeparator();
}

void OpenSubMenu(const std::string& text) {
  if (QMenu* parent = CurrentBuildMenu()) S().menuStack.push_back(parent->addMenu(Q(text)));
}

void CloseSubMenu() {
  State& s = S();
  if (s.menuStack.size() > 1) s.menuStack.pop_back();
}

void FreeMenu(int menu) {
  State& s = S();
  auto it = s.menus.find(menu);
  if (it == s.menus.end()) return;
  if (it->second.popup) it->second.popup->deleteLater();
  if (it->second.bar) it->second.bar->clear();
  s.menus.erase(it);
  if (s.buildMenu == menu) {
    s.buildMenu = -1;
    s.menuStack.clear();
  }
}

bool IsMenu(int menu) {
  MenuRec* m = FindMenu(menu);
  return m && (m->bar || m->popup);
}

void DisplayPopupMenu(int menu, int window, int belowControl) {
  MenuRec* m = FindMenu(menu);
  if (!m || !m->popup) return;
  m->window = window;
  QWidget* anchor = belowControl >= 0 ? ControlWidget(belowControl) : nullptr;
  m->popup->popup(anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos());
}

void SetMenuItemChecked(int menu, int item, bool checked) {
  ForItems(menu, item, [checked](QAction* a) {
    a->setCheckable(true);
    QSignalBlocker b(a);
    a->setChecked(checked);
  });
}

bool GetMenuItemChecked(int menu, int item) {
  bool on = false;
  ForItems(menu, item, [&on](QAction* a) { on = on || a->isChecked(); });
  return on;
}

void DisableMenuItem(int menu, int item, bool disable) {
  ForItems(menu, item, [disable](QAction* a) { a->setEnabled(!disable); });
}

void SetMenuItemText(int menu, int item, const std::string& text) {
  ForItems(menu, item, [&text](QAction* a) { a->setText(Q(text)); });
}

bool HasMenuItem(int menu, int item) {
  bool found = false;
  ForItems(menu, item, [&found](QAction*) { found = true; });
  return found;
}

// ---------------------------------------------------------------------------
// Toolbars

bool CreateToolBar(int toolbar, int window) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return false;
  FreeToolBar(toolbar);
  auto* tb = new QToolBar(w->client());
  tb->setMovable(false);
  tb->setFloatable(false);
  tb->setIconSize(QSize(24, 24));
  tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolBarRec rec;
  rec.bar = tb;
  rec.window = window;
  S().toolbars[toolbar] = rec;
  S().buildToolBar = toolbar;
  w->setToolBar(tb);
  tb->show();
  return true;
}

void ToolBarButton(int button, int image, const std::string& text, unsigned flags) {
  ToolBarRec* rec = FindToolBar(S().buildToolBar);
  if (!rec) return;
  QIcon icon;
  auto img = S().images.find(image);
  if (img != S().images.end()) icon = QIcon(QPixmap::fromImage(img->second));
  QAction* a = rec->bar->addAction(icon, Q(text));
  if (flags & ToolBarToggle) a->setCheckable(true);
  int window = rec->window;
  QObject::connect(a, &QAction::triggered, [window, button] { PostMenu(window, button); });
  rec->buttons[button] = a;
  PlatWindow* w = WindowWidget(window);
  if (w) w->layoutClientWhenShown();
}

void ToolBarSeparator() {
  if (ToolBarRec* rec = FindToolBar(S().buildToolBar)) rec->bar->addSeparator();
}

namespace {
QAction* ToolAction(int toolbar, int button) {
  ToolBarRec* rec = FindToolBar(toolbar);
  if (!rec) return nullptr;
  auto it = rec->buttons.find(button);
  return it == rec->buttons.end() ? nullptr : it->second.data();
}
}  // namespace

void ToolBarToolTip(int toolbar, int button, const std::string& tip) {
  if (QAction* a = ToolAction(toolbar, button)) a->setToolTip(Q(tip));
}

void SetToolBarButtonText(int toolbar, int button, const std::string& text) {
  if (QAction* a = ToolAction(toolbar, button)) {
    QString tip = a->toolTip();
    bool ownTip = tip != a->text();
    a->setText(Q(text));
    if (ownTip) a->setToolTip(tip);
  }
}

void SetToolBarButtonState(int toolbar, int button, bool down) {
  if (QAction* a = ToolAction(toolbar, button)) {
    a->setCheckable(true);
    QSignalBlocker b(a);
    a->setChecked(down);
  }
}

bool GetToolBarButtonState(int toolbar, int button) {
  QAction* a = ToolAction(toolbar, button);
  return a && a->isChecked();
}

void DisableToolBarButton(int toolbar, int button, bool disable) {
  if (QAction* a = ToolAction(toolbar, button)) a->setEnabled(!disable);
}

void SetToolBarButtonWidthForTexts(int toolbar, int button, const std::vector<std::string>& texts) {
  ToolBarRec* rec = FindToolBar(toolbar);
  QAction* a = ToolAction(toolbar, button);
  if (!rec || !a) return;
  QWidget* bw = rec->bar->widgetForAction(a);
  if (!bw) return;
  QFontMetrics fm(bw->font());
  int width = 0;
  for (const std::string& t : texts) width = std::max(width, fm.horizontalAdvance(Q(t).remove('&')));
  bw->setMinimumWidth(std::max(width + 16, 24 + 8));
}

int ToolBarHeight(int toolbar) {
  ToolBarRec* rec = FindToolBar(toolbar);
  return rec ? rec->bar->sizeHint().height() : 0;
}

void FreeToolBar(int toolbar) {
  auto it = S().toolbars.find(toolbar);
  if (it == S().toolbars.end()) return;
  if (it->second.bar) {
    PlatWindow* w = WindowWidget(it->second.window);
    QToolBar* tb = it->second.bar;
    if (w) w->setToolBar(nullptr);  // deletes it
    else delete tb;
  }
  S().toolbars.erase(it);
  if (S().buildToolBar == toolbar) S().buildToolBar = -1;
}

// ---------------------------------------------------------------------------
// Status bars

bool CreateStatusBar(int statusBar, int window) {
  PlatWindow* w = WindowWidget(window);
  if (!w) return false;
  S().statusBars.erase(statusBar);
  auto* sb = new QStatusBar(w->client());
  sb->setSizeGripEnabled(false);
  StatusBarRec rec;
  rec.bar = sb;
  rec.window = window;
  S().statusBars[statusBar] = rec;
  w->setStatusBar(sb);
  sb->show();
  return true;
}

void AddStatusBarField(int statusBar, int width, int share) {
  StatusBarRec* rec = FindStatusBar(statusBar);
  if (!rec) return;
  auto* label = new StatusField(rec->bar);
  if (share > 0) {
    label->setMinimumWidth(std::max(width, 1));
    rec->bar->addWidget(label, share);
  } else if (width >= 0) {
    label->setFixedWidth(width);
    rec->bar->addWidget(label, 0);
  } else {
    label->setMinimumWidth(1);
    rec->bar->addWidget(label, 1);
  }
  rec->fields.push_back(label);
}

void SetStatusBarText(int statusBar, int field, const std::string& text) {
  StatusBarRec* rec = FindStatusBar(statusBar);
  if (!rec || field < 0 || field >= int(rec->fields.size())) return;
  static_cast<StatusField*>(rec->fields[size_t(field)])->showText(Q(text));
}

std::string GetStatusBarText(int statusBar, int field) {
  StatusBarRec* rec = FindStatusBar(statusBar);
  if (!rec || field < 0 || field >= int(rec->fields.size())) return {};
  return U(rec->fields[size_t(field)]->text());
}

int StatusBarHeight(int statusBar) {
  StatusBarRec* rec = FindStatusBar(statusBar);
  return rec ? rec->bar->sizeHint().height() : 0;
}

}  // namespace plat
