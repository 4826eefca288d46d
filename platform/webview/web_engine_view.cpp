// The web engine behind plat::WebPageView, built as a module of its own
// (libvantrel_webview.so) so that only opening the Web Browser loads it.
#include <unistd.h>

#include <QBuffer>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include "platform/web_page_view.h"

namespace {

// The simulated WebMite's pages and resources are served under this scheme;
// requests under it never leave the process.
const QByteArray kScheme = "vantrel-webmite";

// Addresses that never reach a network (the WebMite's own scheme is checked
// for its host apart).
bool IsLocalScheme(const QString& scheme) { return scheme == "data" || scheme == "about" || scheme == "blob"; }

// The engine's own network traffic switched off before it starts: no proxy
// lookups, name lookups or background requests, and every connection it might
// still try goes to a closed local port. The request filter below is the
// first guard; these stand behind it.
void PrepareEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  flags += " --proxy-server=127.0.0.1:9 --proxy-bypass-list=<-loopback> --host-resolver-rules=\"MAP * ~NOTFOUND\""
           " --force-webrtc-ip-handling-policy=disable_non_proxied_udp --disable-background-networking"
           " --dns-prefetch-disable --no-pings --disable-features=NetworkPrediction";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
  // The engine's sandbox cannot run for the root user; elsewhere it stays on.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QWebEngineUrlScheme scheme(kScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
  QWebEngineUrlScheme::registerScheme(scheme);
}

class PageView;

// Every request of the page passes here before it is made.
class Filter : public QWebEngineUrlRequestInterceptor {
 public:
  explicit Filter(PageView* view, QObject* parent) : QWebEngineUrlRequestInterceptor(parent), view_(view) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  PageView* view_;
};

class Server : public QWebEngineUrlSchemeHandler {
 public:
  explicit Server(PageView* view, QObject* parent) : QWebEngineUrlSchemeHandler(parent), view_(view) {}
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  PageView* view_;
};

class Page : public QWebEnginePage {
 public:
  Page(QWebEngineProfile* profile, QObject* parent, PageView* view) : QWebEnginePage(profile, parent), view_(view) {}
  int ownLoads = 0;  // SetContent loads still to come

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  // No pop-up windows: window.open and target=_blank open nothing.
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

 private:
  PageView* view_;
};

class PageView : public plat::WebPageView {
 public:
  PageView(QWidget* container, const plat::WebPageHooks& hooks) : hooks_(hooks) {
    // The view first and the profile after it: the container deletes its
    // children in that order, so the page (the view's child) goes before
    // the profile it uses.
    view_ = new QWebEngineView(container);
    profile_ = new QWebEngineProfile(container);  // no storage name: off the record
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile_->setUrlRequestInterceptor(new Filter(this, profile_));
    profile_->installUrlSchemeHandler(kScheme, new Server(this, profile_));
    page_ = new Page(profile_, view_, this);
    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    view_->setPage(page_);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    QObject::connect(page_, &QWebEnginePage::loadStarted, [this] { loading_ = true; });
    QObject::connect(page_, &QWebEnginePage::loadFinished, [this](bool) { loading_ = false; });
    view_->show();
  }

  ~PageView() override {
    delete view_.data();  // the page with it
    delete profile_.data();
  }

  std::string Host() const { return hooks_.host ? hooks_.host() : std::string(); }
  std::string BaseUrl() const override { return std::string(kScheme.constData()) + "://" + Host() + "/"; }

  void SetContent(const std::string& bytes, const std::string& mimeType) override {
    if (!page_) return;
    ++static_cast<Page*>(page_.data())->ownLoads;
    loading_ = true;
    page_->setContent(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                      QString::fromStdString(mimeType), QUrl(QString::fromStdString(BaseUrl())));
  }

  void AnswerResource(int ticket, bool ok, const std::string& mimeType, const std::string& bytes) override {
    auto it = jobs_.find(ticket);
    if (it == jobs_.end()) {
      early_[ticket] = {ok, mimeType, bytes};
      return;
    }
    QPointer<QWebEngineUrlRequestJob> job = it.value();
    jobs_.erase(it);
    Reply(job, ok, mimeType, bytes);
  }

  bool IsLoading() const override { return loading_; }
  std::vector<plat::WebRequestSeen> RequestsSeen() const override { return seen_; }

  void ClickLinkForTest(const std::string& href) override {
    QString script = QString("(function(){var a=document.querySelector('a[href=\"%1\"]'); if(a) a.click();})()")
                         .arg(QString::fromStdString(href));
    if (page_) page_->runJavaScript(script);
  }

  // ---- used by the filter, the server and the page --------------------------
  void Seen(const QUrl& url, bool allowed) {
    if (seen_.size() < 10000) seen_.push_back({url.toString().toStdString(), allowed});
  }

  // http://host/... or scheme://host/... of the WebMite, as the owner knows it.
  bool IsWebMite(const QUrl& url) const {
    QString scheme = url.scheme().toLower();
    return (scheme == "http" || scheme == QString::fromLatin1(kScheme)) &&
           url.host().compare(QString::fromStdString(Host()), Qt::CaseInsensitive) == 0 && !Host().empty();
  }

  std::string WebMiteAddressOf(const QUrl& url) const {
    std::string path = url.path(QUrl::FullyEncoded).toStdString();
    if (path.empty()) path = "/";
    if (url.hasQuery()) path += "?" + url.query(QUrl::FullyEncoded).toStdString();
    return "http://" + Host() + path;
  }

  void Navigate(const QUrl& url) {
    std::string address = IsWebMite(url) ? WebMiteAddressOf(url) : url.toString().toStdString();
    if (!hooks_.navigate) return;
    // After the engine's own call has returned: the owner may load a page.
    QMetaObject::invokeMethod(
        view_, [this, address] { hooks_.navigate(address); }, Qt::QueuedConnection);
  }

  void Serve(QWebEngineUrlRequestJob* job) {
    QUrl url = job->requestUrl();
    if (job->requestMethod() != "GET" || !IsWebMite(url) || !hooks_.resource) {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    }
    std::string address = WebMiteAddressOf(url);
    int ticket = hooks_.resource(address.substr(address.find('/', 7)));
    auto early = early_.find(ticket);
    if (early != early_.end()) {
      Early answer = early.value();
      early_.erase(early);
      Reply(job, answer.ok, answer.mimeType, answer.bytes);
      return;
    }
    jobs_[ticket] = job;
  }

 private:
  struct Early {
    bool ok;
    std::string mimeType, bytes;
  };

  static void Reply(QPointer<QWebEngineUrlRequestJob> job, bool ok, const std::string& mimeType,
                    const std::string& bytes) {
    if (!job) return;
    if (!ok) {
      job->fail(QWebEngineUrlRequestJob::RequestFailed);
      return;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    buffer->open(QIODevice::ReadOnly);
    job->reply(mimeType.empty() ? QByteArray("application/octet-stream") : QByteArray::fromStdString(mimeType),
               buffer);
  }

  plat::WebPageHooks hooks_;
  QPointer<QWebEngineProfile> profile_;
  QPointer<QWebEnginePage> page_;
  QPointer<QWebEngineView> view_;
  bool loading_ = false;
  std::vector<plat::WebRequestSeen> seen_;
  QMap<int, QPointer<QWebEngineUrlRequestJob>> jobs_;
  QMap<int, Early> early_;
};

void Filter::interceptRequest(QWebEngineUrlRequestInfo& info) {
  QUrl url = info.requestUrl();
  QString scheme = url.scheme().toLower();
  if (IsLocalScheme(scheme) || (scheme == QString::fromLatin1(kScheme) && view_->IsWebMite(url))) {
    view_->Seen(url, true);
    return;
  }
  // The WebMite's own address in plain http: a navigation is the page's
  // business (it becomes a request to the program); a resource is fetched
  // through the WebMite's scheme instead.
  if (view_->IsWebMite(url) && info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
      info.requestMethod() == "GET") {
    QUrl served(url);
    served.setScheme(QString::fromLatin1(kScheme));
    served.setPort(-1);
    view_->Seen(url, true);
    info.redirect(served);
    return;
  }
  view_->Seen(url, false);
  info.block(true);
}

void Server::requestStarted(QWebEngineUrlRequestJob* job) { view_->Serve(job); }

bool Page::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  QString scheme = url.scheme().toLower();
  if (ownLoads > 0 && isMainFrame && type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted) {
    --ownLoads;  // the page SetContent gave
    return true;
  }
  if (scheme == "about" || scheme == "data") return !isMainFrame || type == NavigationTypeTyped;
  // Frames of the WebMite load through the request filter; every other
  // navigation goes to the owner, which asks the program instead.
  if (!isMainFrame) return view_->IsWebMite(url);
  view_->Navigate(url);
  return false;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) plat::WebPageView* VantrelCreateWebPageView(
    QWidget* container, plat::WebPageHooks* hooks) {
  PrepareEngine();
  return new PageView(container, *hooks);
}
