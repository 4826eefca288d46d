/*
 * Carries one HTTP exchange at a time between the browser window and the simulated board, and
 * builds and takes apart the texts that pass. Page and resource requests both go out through
 * SendRequest, which fills the shared request variables and sets the due time. The program's
 * answer gathers in WebReplyBytes until ShowBrowserReply splits it, hands it to the BrowserView
 * hooks and lets the next waiting resource go. currentTicket says whom the reply is for, so it is
 * read and cleared before another request starts. Hooks may be unset and are tested before they
 * are called.
 */
#include "netsim/http_server.h"

#include <deque>

#include "board/board_list.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/run/interrupts.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "netsim/services.h"
#include "netsim/wifi.h"

int WebConnection = 1;
int NextWebConnection = 1;
bool WebConnectionOpen = false;
Text WebRequestText;
bool WebRequestUnread = false;
std::string WebReplyBytes;
// MsClock at sending: both the request's due time and the milliseconds shown with the reply are
// counted from it.
int64_t WebRequestStart = 0;
Text BrowserPath = u"/";
BrowserViewHooks BrowserView;

namespace {
// The request in flight is for a resource of the page (its ticket), or 0 for
// the page itself.
int currentTicket = 0;
struct WaitingResource {
  int Ticket;
  Text Path;
};
std::deque<WaitingResource> waitingResources;
// Raised before use, so tickets start at 1 and 0 stays free to mean the page itself.
int lastTicket = 0;
// More than this many waiting resources: the rest are refused at once.
constexpr size_t kMaxWaitingResources = 64;

void SetStatus(const Text& text) {
  if (BrowserView.Status) BrowserView.Status(text);
}

Text RequestHeading() { return u"--- request (connection " + IntToText(WebConnection) + u") ---\r\n"; }

void FailResource(int ticket) {
  if (BrowserView.ResourceDone) BrowserView.ResourceDone(ticket, false, HttpReplyParts{});
}

// Why nothing can be asked now, or "" when a request can go.
Text RefusalReason() {
  // The first obstacle in the order board, WiFi, program is the one named. NavigateBrowser shows
  // the text; for resources only its being empty matters.
  if (!IsWebMite) return u"Choose a WebMite board first (Simulate > Hardware)";
  if (!WifiConnected) return u"WiFi is not connected (see the WiFi Sim window)";
  if (RunState == kStopped || TcpInterrupt.empty())
    return u"Nothing answers at " + WebMiteAddress() + u": run a program that sets WEB TCP INTERRUPT";
  return {};
}

// Prepares the request for a path on the next connection number; false when
// the pretend network lost it.
bool SendRequest(const Text& path, int ticket) {
  WebConnection = NextWebConnection;
  // Runs 1, 2, 3, 4 and back: 4 % 4 + 1 is 1. A lost request uses up its number too.
  NextWebConnection = NextWebConnection % 4 + 1;
  WebRequestText = u"GET " + path + u" HTTP/1.1\r\nHost: " + WifiIpAddress +
                   u"\r\nUser-Agent: Vantrel Web Browser\r\nAccept: text/html,*/*\r\nConnection: close\r\n\r\n";
  WebReplyBytes.clear();
  WebRequestStart = MsClock();
  currentTicket = ticket;
  // Shown before the loss is decided, so a lost request can still be read in the exchange view.
  if (BrowserView.Exchange) BrowserView.Exchange(RequestHeading() + WebRequestText + u"--- waiting for the reply ---");
  if (IsPacketLost()) {
    // Marked closed so that SendWaitingResources goes on to the next resource instead of waiting
    // for a reply that cannot come.
    WebConnectionOpen = false;
    WebRequestPending = false;
    AppendWifiLog(u"Browser: GET " + path + u" lost");
    SetStatus(u"The request was lost (Packet loss in the WiFi Sim window). Try again.");
    return false;
  }
  WebConnectionOpen = true;
  WebRequestUnread = true;
  WebRequestDueTime = WebRequestStart + NetLatency;
  WebRequestPending = true;
  AppendWifiLog(u"Browser: GET " + path + u" on connection " + IntToText(WebConnection));
  SetStatus(u"Waiting for the WebMite ...");
  return true;
}

// The next waiting resource goes out once nothing is in flight.
void SendWaitingResources() {
  // Ends when a request is under way or the queue is empty. A refused or lost resource is answered
  // as failed and the loop goes on, so one loss does not hold up the rest.
  while (!WebConnectionOpen && !waitingResources.empty()) {
    WaitingResource next = waitingResources.front();
    // Taken off before it is sent: FailResource calls a hook, which may ask for more resources and
    // change the queue.
    waitingResources.pop_front();
    if (!RefusalReason().empty() || !SendRequest(next.Path, next.Ticket)) FailResource(next.Ticket);
  }
}

void FailWaitingResources() {
  // The queue is emptied by the swap before any hook runs, so a resource asked for from inside a
  // hook joins the new queue and not the one being walked.
  std::deque<WaitingResource> failed;
  failed.swap(waitingResources);
  for (const WaitingResource& r : failed) FailResource(r.Ticket);
}

// Changes A to Z only and keeps the length, so a position found in the lowered copy also holds in
// the original; WithBaseElement depends on this.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string TrimAscii(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t' || text[a] == '\r' || text[a] == '\n')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
  return std::string(text.substr(a, b - a));
}

// Cuts as well as pads: the result has exactly `width` characters.
Text PadRight(TextView text, size_t width) {
  Text t(text.substr(0, width));
  t.resize(width, u' ');
  return t;
}

// Never cuts: with width 3, "-7" gets one blank in front and "-100" stays whole.
Text PadLeft(const Text& text, size_t width) { return text.size() >= width ? text : Text(width - text.size(), u' ') + text; }
}  // namespace

const char* HttpReason(int code) {
  switch (code) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "";
  }
}

// `length` is written as given, so the caller must pass the body's size in bytes. A code
// HttpReason does not know leaves the reason empty.
std::string BuildHttpHeader(int code, const std::string& contentType, int64_t length) {
  std::string header = "HTTP/1.1 " + std::to_string(code) + " " + HttpReason(code) + "\r\nServer: WebMite\r\n";
  if (!contentType.empty()) header += "Content-Type: " + contentType + "\r\n";
  header += "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
  return header;
}

// Page templating: {expression} is replaced by its value. A field that is
// blank or holds a line feed, ";" or "{" is no field (CSS and script blocks
// pass unchanged); a field that does not evaluate stays as written and is
// logged, and the program goes on. Each piece is measured before it is
// added: a few fields of long texts could otherwise make a page of
// gigabytes from a file of a few hundred bytes.
bool SubstitutePageFields(const Text& page, size_t maxChars, Text& result) {
  // Evaluating a field moves the shared parse cursor, which the running program uses too. The loop
  // is left only by break or its condition, never by return, so the cursor is always restored
  // below.
  ParseCursor saved = SaveParseCursor();
  // Cleared before the page is read, so `result` must not be the same object as `page`.
  result.clear();
  // Adds a piece when the page stays within maxChars; false, nothing added,
  // when it would not.
  auto add = [&](TextView piece) {
    // The subtraction cannot wrap, as result never grows past maxChars. With a limit of 100 and 90
    // used, a piece of 10 fits and one of 11 does not.
    if (piece.size() > maxChars - result.size()) return false;
    result += piece;
    return true;
  };
  const TextView whole(page);
  bool fits = true;
  size_t p = 0;
  while (fits) {
    size_t open = page.find(u'{', p);
    if (open == Text::npos) break;
    size_t close = page.find(u'}', open + 1);
    if (close == Text::npos) break;
    Text field = page.substr(open + 1, close - open - 1);
    bool template_ = !TrimBlanks(field).empty() && field.find_first_of(u"\n;{") == Text::npos;
    if (!template_) {
      // Only the text up to and including this brace is copied, so a field further in is still
      // found: in "{a{b}" the first try is "a{b", then the search from 1 finds {b}.
      fits = add(whole.substr(p, open + 1 - p));
      p = open + 1;
      continue;
    }
    fits = add(whole.substr(p, open - p));
    if (!fits) break;
    SetParseText(field);
    ValueRecord value;
    EvalExpression(value);
    // Text left over after a complete expression counts as an error too; an error already pending
    // keeps its own message.
    if (!ErrorPending && !AtStatementEnd()) RaiseError("extra text");
    if (ErrorPending) {
      AppendWifiLog(u"TRANSMIT PAGE: {" + field + u"} left as it is (" + ErrorMessage + u")");
      ClearError();
      fits = add(whole.substr(open, close + 1 - open));
    } else {
      fits = value.Kind() == 1 ? add(value.Str()) : add(FormatValue(value));
    }
    // The search goes on in the page, not in the value just added, so braces inside a value are
    // not evaluated.
    p = close + 1;
  }
  RestoreParseCursor(saved);
  return fits && add(whole.substr(p));
}

Text WithCrLfLineEnds(TextView text) {
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // The CR of a CR LF pair is skipped and its LF writes both, so the pair gives one line end; a
    // CR alone gives one as well.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (c == u'\r' || c == u'\n') out += u"\r\n";
    else out += c;
  }
  return out;
}

Text FormatScanLine() {
  Text text;
  for (size_t i = 0; i < WifiNetworks.size(); ++i) {
    const WifiNetwork& n = WifiNetworks[i];
    if (i > 0) text += u'\n';
    text += u"ssid: " + PadRight(n.Ssid, 20) + u" rssi: " + PadLeft(IntToText(NetworkRssi(static_cast<int>(i))), 3) +
            u" chan: " + PadLeft(IntToText(n.Channel), 2) + u" sec: " + (n.Security == 1 ? u"5" : u"0");
  }
  return text;
}

Text WebMiteAddress() { return u"http://" + WifiIpAddress; }

Text BrowserPathOf(const Text& typed) {
  Text path = TrimBlanks(typed);
  if (StartsWithNoCase(path, u"http://")) {
    size_t slash = path.find(u'/', 7);
    path = slash == Text::npos ? Text(u"/") : path.substr(slash);
  }
  if (path.empty() || path[0] != u'/') path = u"/" + path;
  return path;
}

void NavigateBrowser(const Text& typed) {
  Text path = BrowserPathOf(typed);
  // Stored and shown before the refusal test, so the path field follows the user even when nothing
  // can be sent.
  BrowserPath = path;
  if (BrowserView.PathShown) BrowserView.PathShown(path);
  // A new page: the old page's resources are no longer wanted.
  FailWaitingResources();
  Text refusal = RefusalReason();
  if (!refusal.empty()) {
    SetStatus(refusal);
    return;
  }
  // A request still open is simply forgotten (its number no longer matches).
  if (currentTicket != 0 && WebConnectionOpen) FailResource(currentTicket);
  SendRequest(path, 0);
}

// The answer can come before this returns: a refused or lost resource calls ResourceDone from
// inside, before the caller has seen the ticket.
int RequestBrowserResource(const Text& path) {
  int ticket = ++lastTicket;
  // Starts over long before an int could overflow: after ticket 1000000000 comes 1.
  if (lastTicket >= 1000000000) lastTicket = 0;
  if (waitingResources.size() >= kMaxWaitingResources || !RefusalReason().empty()) {
    FailResource(ticket);
    return ticket;
  }
  waitingResources.push_back({ticket, BrowserPathOf(path)});
  SendWaitingResources();
  return ticket;
}

HttpReplyParts SplitHttpReply(const std::string& reply) {
  HttpReplyParts parts;
  size_t gap = reply.find("\r\n\r\n");
  // Both the "HTTP/" start and the empty line are needed; otherwise the whole reply is taken as
  // body.
  if (reply.rfind("HTTP/", 0) != 0 || gap == std::string::npos) {
    parts.Status = u"(no HTTP header)";
    parts.Body = reply;
    return parts;
  }
  std::string header = reply.substr(0, gap);
  parts.Body = reply.substr(gap + 4);
  size_t lineEnd = header.find('\r');
  parts.Status = BytesToText(header.substr(0, lineEnd));
  // A header of one line has no CR, so start is the header's end and the loop is skipped.
  size_t start = lineEnd == std::string::npos ? header.size() : lineEnd + 1;
  while (start < header.size()) {
    size_t end = header.find('\r', start);
    if (end == std::string::npos) end = header.size();
    // Lines are cut at CR, so each still begins with its LF; trimming removes it before the name
    // is compared.
    std::string line = TrimAscii(header.substr(start, end - start));
    // 13 is the length of "content-type:". Parameters such as a charset stay in the value, and a
    // later Content-Type line replaces an earlier one.
    if (LowerAscii(line.substr(0, 13)) == "content-type:") parts.ContentType = LowerAscii(TrimAscii(line.substr(13)));
    start = end + 1;
  }
  return parts;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

std::string WithBaseElement(const std::string& html, const std::string& baseAddress) {
  std::string address = baseAddress.empty() ? TextToUtf8(WebMiteAddress()) + "/" : baseAddress;
  std::string quoted;
  // EscapeHtml leaves quotes alone, but here one would end the href attribute early.
  for (char c : EscapeHtml(address)) quoted += c == '"' ? std::string("&quot;") : std::string(1, c);
  std::string base = "<base href=\"" + quoted + "\">";
  std::string lower = LowerAscii(html);
  size_t head = lower.find("<head");
  while (head != std::string::npos) {
    char after = head + 5 < lower.size() ? lower[head + 5] : '>';
    if (after == '>' || after == ' ' || after == '\t' || after == '\r' || after == '\n' || after == '/') break;
    head = lower.find("<head", head + 5);  // <header> is not the head
  }
  if (head != std::string::npos) {
    size_t close = html.find('>', head);
    if (close != std::string::npos) return html.substr(0, close + 1) + base + html.substr(close + 1);
  }
  return base + html;
}

BrowserPage PageForReply(const HttpReplyParts& parts, const std::string& baseAddress) {
  BrowserPage page;
  page.MimeType = "text/html";
  if (parts.Body.empty() && parts.Status == u"(no HTTP header)") {
    page.Bytes = "<p><i>The connection was closed with no reply.</i></p>";
    return page;
  }
  bool html = parts.ContentType.find("html") != std::string::npos;
  // With no type given, a body whose first non-blank byte is "<" is taken as HTML; an all-blank
  // body is shown as plain text.
  if (parts.ContentType.empty()) {
    size_t first = parts.Body.find_first_not_of(" \t\r\n");
    html = first != std::string::npos && parts.Body[first] == '<';
  }
  if (html) page.Bytes = WithBaseElement(parts.Body, baseAddress);
  else if (parts.Body.empty()) page.Bytes = "<h3>" + EscapeHtml(TextToBytes(parts.Status)) + "</h3>";
  else page.Bytes = "<pre>" + EscapeHtml(parts.Body) + "</pre>";
  return page;
}

void ShowBrowserReply() {
  if (!WebConnectionOpen) return;
  WebConnectionOpen = false;
  WebRequestPending = false;
  // Split into a copy before the hooks run: a page can ask for resources at once, and SendRequest
  // then clears WebReplyBytes.
  HttpReplyParts parts = SplitHttpReply(WebReplyBytes);
  if (BrowserView.Exchange)
    BrowserView.Exchange(RequestHeading() + WebRequestText + u"--- reply ---\r\n" + BytesToText(WebReplyBytes));
  int ticket = currentTicket;
  currentTicket = 0;
  if (ticket != 0) {
    // True means only that an answer came; a 404 arrives here as well, and the hook judges the
    // status.
    if (BrowserView.ResourceDone) BrowserView.ResourceDone(ticket, true, parts);
  } else if (BrowserView.Page) {
    BrowserView.Page(parts);
  }
  SetStatus(parts.Status + u"   (" + IntToText(MsClock() - WebRequestStart) + u" ms)");
  AppendWifiLog(u"Browser: reply " + parts.Status + u", " +
                IntToText(static_cast<long long>(parts.Body.size())) + u" characters");
  SendWaitingResources();
}

bool OnBrowserNavigating(const Text& url) {
  if (url.empty() || StartsWithNoCase(url, u"about:")) return true;
  Text home = WebMiteAddress();
  if (StartsWithNoCase(url, home)) {
    Text rest = url.substr(home.size());
    size_t i = 0;
    if (i < rest.size() && rest[i] == u':') {
      ++i;
      while (i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9') ++i;
    }
    // Another host that only begins like the WebMite's address is not it.
    if (i == rest.size() || rest[i] == u'/' || rest[i] == u'?' || rest[i] == u'#') {
      // A rest of ":80/a" leaves "/a". One of "?x" has no slash, and BrowserPathOf makes it "/?x".
      Text path = rest.substr(i);
      NavigateBrowser(path.empty() ? Text(u"/") : path);
      // False keeps the view from loading the address itself; NavigateBrowser has asked for the
      // page instead.
      return false;
    }
  }
  SetStatus(u"Vantrel's browser only reaches the WebMite (" + home + u"), not " + url);
  return false;
}

void ResetBrowserForRun() {
  WebRequestPending = false;
  // A close that still comes from the ended run now finds no open connection, and ShowBrowserReply
  // ignores it.
  WebConnectionOpen = false;
  if (currentTicket != 0) FailResource(currentTicket);
  currentTicket = 0;
  FailWaitingResources();
}

// Waiting resources are dropped with no answer, unlike in ResetBrowserForRun. The hooks are
// emptied too, so the window must be installed again afterwards.
void ResetHttpServerModel() {
  WebConnection = 1;
  NextWebConnection = 1;
  WebConnectionOpen = false;
  WebRequestText.clear();
  WebRequestUnread = false;
  WebReplyBytes.clear();
  WebRequestStart = 0;
  BrowserPath = u"/";
  currentTicket = 0;
  waitingResources.clear();
  BrowserView = {};
}
