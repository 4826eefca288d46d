// The simulated WebMite's web server as the Web Browser window meets it: one
// request in flight at a time, handed to the program's WEB TCP INTERRUPT
// routine after the network's latency, answered with WEB TCP SEND / CLOSE or
// WEB TRANSMIT, and the reply taken apart for the window. The HTTP texts the
// WEB command builds are here too.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "interp/program/text.h"

// ---- HTTP texts -------------------------------------------------------------
// Status line, Server, Content-Type (only when given), Content-Length,
// Connection: close and the empty line, each ended by CR LF.
std::string BuildHttpHeader(int code, const std::string& contentType, int64_t length);
const char* HttpReason(int code);
// The page with its {expression} fields filled in (see the .cpp), into
// `result`; false, with the page left unfinished, when the filled-in page
// would pass `maxChars` characters.
bool SubstitutePageFields(const Text& page, size_t maxChars, Text& result);
// Every line end (CR, LF or CR LF) made CR LF.
Text WithCrLfLineEnds(TextView text);
// The WEB SCAN text of all networks, lines joined by LF.
Text FormatScanLine();

// ---- The request in flight --------------------------------------------------
extern int WebConnection;        // 1 to 4
extern int NextWebConnection;    // 1, 2, 3, 4, 1 ...
extern bool WebConnectionOpen;
extern Text WebRequestText;
extern bool WebRequestUnread;
extern std::string WebReplyBytes;  // what the program has sent so far (bytes)
extern int64_t WebRequestStart;
extern Text BrowserPath;

// What the page tab shows: bytes of the given type. HTML replies come with a
// base element that points relative addresses at the simulated WebMite.
struct BrowserPage {
  std::string Bytes;
  std::string MimeType;  // "text/html" for everything the window makes itself
};

// A reply taken apart.
struct HttpReplyParts {
  Text Status;              // the status line, or "(no HTTP header)"
  std::string ContentType;  // lower case, empty when none
  std::string Body;
};
HttpReplyParts SplitHttpReply(const std::string& reply);
// The page the window shows for a reply (the rules of the Page tab).
// baseAddress: where relative addresses of an HTML page point (default:
// WebMiteAddress() + "/"; the page view serves the WebMite under its own).
BrowserPage PageForReply(const HttpReplyParts& parts, const std::string& baseAddress = {});
std::string EscapeHtml(std::string_view text);
// The base element put into a page (after the first <head ...>, else in front).
std::string WithBaseElement(const std::string& html, const std::string& baseAddress = {});
// "http://" + the WebMite's address.
Text WebMiteAddress();

struct BrowserViewHooks {
  std::function<void(const Text& text)> Status;
  std::function<void(const Text& path)> PathShown;     // the path field and its list
  std::function<void(const Text& text)> Exchange;      // the Request and reply tab
  std::function<void(const HttpReplyParts& reply)> Page;  // the Page tab (PageForReply)
  // A resource of the page (an image, a style sheet...) was answered; ok is
  // false when it could not be asked or the run ended first.
  std::function<void(int ticket, bool ok, const HttpReplyParts& reply)> ResourceDone;
};
extern BrowserViewHooks BrowserView;

// A path typed, clicked, or sent by a replay; also a full http:// address.
void NavigateBrowser(const Text& path);
// The page view asks for one of the page's own resources on the WebMite; it
// is requested after the request in flight. Returns the ticket the answer
// comes back with (ResourceDone).
int RequestBrowserResource(const Text& path);
// The program closed the connection: the reply is shown.
void ShowBrowserReply();
// The page view's navigation hook: true lets the view go there.
bool OnBrowserNavigating(const Text& url);
// The path part of an address typed or clicked (http:// and host dropped).
Text BrowserPathOf(const Text& typed);

// The run reset's part: the pending request and the connection end, waiting
// resources are answered as failed.
void ResetBrowserForRun();
void ResetHttpServerModel();
