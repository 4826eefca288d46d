// The one typed wrapper around the web engine that renders the Web Browser's
// pages. Nothing else in the system touches the engine. The engine lives in a
// module of its own that is loaded the first time a page view is made, so
// start-up neither loads nor starts it.
//
// A page view only ever reaches the simulated WebMite: every request the page
// makes (images, styles, scripts, frames, links, forms, fetches) is checked
// before it leaves; requests for the WebMite are answered by its owner, every
// other one is blocked. The engine itself runs off the record, with no proxy,
// DNS or background traffic of its own.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace plat {

struct WebPageHooks {
  // The host the simulated WebMite answers at (its IP address).
  std::function<std::string()> host;
  // The page wants to go to this address (a clicked link, a form, a script);
  // the view never goes itself. Addresses of the WebMite come as
  // "http://host/path".
  std::function<void(const std::string& url)> navigate;
  // The page needs a resource of the WebMite (path with its query): the
  // owner answers later with AnswerResource and the ticket it returns.
  std::function<int(const std::string& path)> resource;
};

// One request the page made, and whether it went anywhere (tests read these).
struct WebRequestSeen {
  std::string url;
  bool allowed = false;
};

class WebPageView {
 public:
  virtual ~WebPageView() = default;
  // Shows a page: bytes of a MIME type. Relative addresses in it count from
  // baseUrl (the WebMite's address in the form the view serves).
  virtual void SetContent(const std::string& bytes, const std::string& mimeType) = 0;
  // The answer to a resource request: ok false fails it.
  virtual void AnswerResource(int ticket, bool ok, const std::string& mimeType, const std::string& bytes) = 0;
  // The address relative links of a page must count from, for the WebMite.
  virtual std::string BaseUrl() const = 0;
  virtual bool IsLoading() const = 0;
  virtual std::vector<WebRequestSeen> RequestsSeen() const = 0;
  // Clicks the first link with this address as a user would (tests).
  virtual void ClickLinkForTest(const std::string& href) = 0;
};

// Makes the page view inside a container control (filling it), loading the
// engine's module on first use. nullptr when the engine is not installed or
// cannot start; the caller then shows pages its own way.
WebPageView* OpenWebPageView(int container, WebPageHooks hooks);
// True once an engine module has been loaded in this process.
bool WebEngineLoaded();

}  // namespace plat
