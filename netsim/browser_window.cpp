// The Web Browser window: the client of the running program's web server.
// Its page view is the platform's web page view, made the first time the
// window is opened.
#include <memory>

#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "netsim/http_server.h"
#include "netsim/network_windows.h"
#include "netsim/services.h"
#include "platform/platform.h"
#include "platform/web_page_view.h"

namespace {
using plat::EventKind;

std::unique_ptr<plat::WebPageView> pageView;
bool pageViewTried = false;
// The page view waits for the window's first paint; the status line the
// window had before it said the page is loading.
bool pageViewWaits = false;
std::string hintBeforeLoading;

constexpr const char* kLoadingHint = "The page is loading: the web engine is starting...";

std::string U8(const Text& t) { return TextToUtf8(t); }

void SetBrowserStatusText(const std::string& text) {
  if (plat::IsControl(kBrowserHint)) plat::SetControlText(kBrowserHint, text);
}

void EnsurePageView() {
  if (pageViewTried || !plat::IsControl(kBrowserPage)) return;
  pageViewTried = true;
  plat::WebPageHooks hooks;
  hooks.host = [] { return U8(WifiIpAddress); };
  hooks.navigate = [](const std::string& url) { OnBrowserNavigating(BytesToText(url)); };
  hooks.resource = [](const std::string& path) { return RequestBrowserResource(BytesToText(path)); };
  pageView.reset(plat::OpenWebPageView(kBrowserPage, hooks));
  if (!pageView) SetBrowserStatusText("The page view cannot start here: the Request and reply tab shows the replies");
}

// The web engine takes seconds to start: a window shown for the first time
// is drawn first (its address bar, and a status line saying the page is
// loading), and the page view starts once it stands on the screen.
void StartPageViewOnceDrawn() {
  if (pageViewTried || pageViewWaits) return;
  pageViewWaits = true;
  hintBeforeLoading = plat::GetControlText(kBrowserHint);
  SetBrowserStatusText(kLoadingHint);
  plat::AfterFirstPaint(kWebBrowserWindow, [] {
    pageViewWaits = false;
    EnsurePageView();
    if (plat::IsControl(kBrowserHint) && plat::GetControlText(kBrowserHint) == kLoadingHint)
      SetBrowserStatusText(hintBeforeLoading);
  });
}

void ShowPath(const Text& path) {
  if (!plat::IsControl(kBrowserPathChoice)) return;
  std::string p = U8(path);
  bool known = false;
  for (int i = 0, n = plat::CountControlItems(kBrowserPathChoice); i < n && !known; ++i)
    known = plat::GetControlItemText(kBrowserPathChoice, i) == p;
  if (!known) plat::AddControlItem(kBrowserPathChoice, 0, p);
  plat::SetControlText(kBrowserPathChoice, p);
}

void ShowReplyPage(const HttpReplyParts& parts) {
  // (A reply that comes before the window was drawn starts the view at once.)
  EnsurePageView();
  if (!pageView) return;
  BrowserPage page = PageForReply(parts, pageView->BaseUrl());
  pageView->SetContent(page.Bytes, page.MimeType);
}

bool GoodStatus(const Text& status) {
  // "HTTP/1.1 2xx ..."
  size_t blank = status.find(u' ');
  return blank != Text::npos && blank + 1 < status.size() && status[blank + 1] == u'2';
}

bool HandleBrowserEvent(const plat::Event& e) {
  if (e.kind == EventKind::CloseWindow) {
    ShowWebBrowser(false);
    return true;
  }
  if (e.kind == EventKind::WindowActivated) {
    if (!pageViewWaits) EnsurePageView();
    return false;
  }
  if (e.kind == EventKind::Menu && e.menu == kCmdBrowserEnter) {
    NavigateBrowser(BytesToText(plat::GetControlText(kBrowserPathChoice)));
    return true;
  }
  if (e.kind == EventKind::Control && e.control == kBrowserGoButton && e.type == plat::ControlEventType::Change) {
    NavigateBrowser(BytesToText(plat::GetControlText(kBrowserPathChoice)));
    return true;
  }
  return false;
}
}  // namespace

void ShowWebBrowser(bool show) {
  if (!plat::IsWindow(kWebBrowserWindow)) return;
  if (!show) {
    plat::ShowWindow(kWebBrowserWindow, false);
    return;
  }
  const bool drawn = plat::IsWindowVisible(kWebBrowserWindow);
  plat::RestoreIfMinimised(kWebBrowserWindow);
  plat::ShowWindow(kWebBrowserWindow, true);
  plat::SetActiveWindow(kWebBrowserWindow);
  plat::SetControlText(kBrowserAddressLabel, U8(WebMiteAddress()));
  if (drawn) EnsurePageView();
  else StartPageViewOnceDrawn();
}

// The page view, when the window has made one (tests).
plat::WebPageView* BrowserPageView() { return pageView.get(); }

void InstallBrowserWindow() {
  pageView.reset();
  pageViewTried = false;
  pageViewWaits = false;
  BrowserView.Status = [](const Text& text) { SetBrowserStatusText(U8(text)); };
  BrowserView.PathShown = ShowPath;
  BrowserView.Exchange = [](const Text& text) {
    if (plat::IsControl(kBrowserExchange)) plat::SetControlText(kBrowserExchange, U8(WithCrLfLineEnds(text)));
  };
  BrowserView.Page = ShowReplyPage;
  BrowserView.ResourceDone = [](int ticket, bool ok, const HttpReplyParts& reply) {
    if (!pageView) return;
    bool good = ok && (reply.Status == u"(no HTTP header)" || GoodStatus(reply.Status));
    pageView->AnswerResource(ticket, good, reply.ContentType, reply.Body);
  };
  SetWindowEventHandler(kWebBrowserWindow, HandleBrowserEvent);
}
