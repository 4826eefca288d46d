/*
 * Starts small BASIC programs on the simulated board, asks them for pages as a browser would and
 * checks what comes back. Start or Serve sets an interrupt routine, RunSlices lets the program
 * reach its idle loop, NavigateBrowser or RequestBrowserResource makes the request, and more
 * slices let the routine answer through the BrowserView hooks. The slices before the request
 * matter, because a browser that finds no interrupt routine is refused at once. Other tests run
 * further WEB statements for the clock, the network scan, MQTT and the TCP client, and a few check
 * the text helpers with no program at all.
 */
#include <filesystem>
#include <fstream>

#include "board/services.h"
#include "board/storage/drive_a.h"
#include "interp/expressions/datetime.h"
#include "net_fixture.h"

namespace fs = std::filesystem;

TEST(HttpTexts, HeadersCarryTheReasonAndLength) {
  // The length is passed in as a number, since the function builds the header alone and never sees
  // the body. The empty line at the end is what separates the two.
  EXPECT_EQ(BuildHttpHeader(200, "text/html", 12),
            "HTTP/1.1 200 OK\r\nServer: WebMite\r\nContent-Type: text/html\r\nContent-Length: 12\r\n"
            "Connection: close\r\n\r\n");
  // An empty content type leaves its line out, while Content-Length stays even at 0.
  EXPECT_EQ(BuildHttpHeader(404, "", 0),
            "HTTP/1.1 404 Not Found\r\nServer: WebMite\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  // A code with no known reason keeps the space after the number: 8 characters of version, a
  // space, 299, a space and the carriage return make the 14 compared here.
  EXPECT_EQ(BuildHttpHeader(299, "", 0).substr(0, 14), "HTTP/1.1 299 \r");
}

TEST(HttpTexts, RepliesAreTakenApartForThePageTab) {
  struct Case {
    std::string reply;
    std::string status;
    std::string page;
  };
  // Each row goes through SplitHttpReply and then PageForReply. HTML gets a base tag so that
  // relative links lead to the WebMite: right after the head tag if there is one, otherwise in
  // front of the page, and a header element must not be taken for a head. Plain text is escaped
  // and wrapped in pre, and a reply with an empty body shows its status line as a heading. Where
  // no content type is given, the look of the body decides.
  const Case cases[] = {
      {"", "(no HTTP header)", "<p><i>The connection was closed with no reply.</i></p>"},
      {"HTTP/1.1 200 OK\r\nContent-Type: Text/Plain\r\n\r\n1 < 2 & 3", "HTTP/1.1 200 OK",
       "<pre>1 &lt; 2 &amp; 3</pre>"},
      {BuildHttpHeader(404, "", 0), "HTTP/1.1 404 Not Found", "<h3>HTTP/1.1 404 Not Found</h3>"},
      {"  <p>hi</p>", "(no HTTP header)", "<base href=\"http://192.168.1.50/\">  <p>hi</p>"},
      {"plain words", "(no HTTP header)", "<pre>plain words</pre>"},
      {"HTTP/1.1 200 OK\r\ncontent-type:  TEXT/HTML; charset=utf-8\r\n\r\n<HTML><HEAD lang=en><title>t</title>",
       "HTTP/1.1 200 OK", "<HTML><HEAD lang=en><base href=\"http://192.168.1.50/\"><title>t</title>"},
      {"HTTP/1.1 200 OK\r\n\r\n<header>x</header>", "HTTP/1.1 200 OK",
       "<base href=\"http://192.168.1.50/\"><header>x</header>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    HttpReplyParts parts = SplitHttpReply(c.reply);
    EXPECT_EQ(U(parts.Status), c.status);
    EXPECT_EQ(PageForReply(parts).Bytes, c.page);
  }
  // The type comes back trimmed and in lower case, so it can be compared with a plain lower-case
  // literal.
  EXPECT_EQ(SplitHttpReply("HTTP/1.1 200 OK\r\nContent-Type:  Image/PNG \r\n\r\n").ContentType, "image/png");
}

class WebServerTest : public NetTest {
 protected:
  // The hooks set in ResetMore fill these: exchanges and pages grow in order of arrival, while
  // status holds the latest text alone.
  std::vector<std::string> exchanges;
  std::vector<std::string> pages;
  std::string status;
  fs::path drive;
  std::string savedDrive;

  void ResetMore() override {
    NetTest::ResetMore();
    // Texts without the reply marker are passed over, so exchanges[0] holds a request together
    // with its answer.
    BrowserView.Exchange = [this](const Text& t) {
      if (t.find(u"--- reply ---") != Text::npos) exchanges.push_back(U(t));
    };
    BrowserView.Page = [this](const HttpReplyParts& parts) { pages.push_back(PageForReply(parts).Bytes); };
    BrowserView.Status = [this](const Text& t) { status = U(t); };
    savedDrive = DriveAPath;
    // The process id in the name keeps test processes that run side by side out of each other's
    // files. Tests within one process share the name, which is why TearDown deletes the folder.
    drive = fs::temp_directory_path() / ("vantrel_web_" + std::to_string(getpid()));
    fs::create_directories(drive);
    DriveAPath = drive.string();
  }
  void TearDown() override {
    // The path goes back before the folder is deleted, so DriveAPath does not name a folder that
    // is gone.
    DriveAPath = savedDrive;
    fs::remove_all(drive);
    NetTest::TearDown();
  }
  void WriteDriveFile(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // program asks for them. Binary mode keeps line ends and control characters as given.
    std::ofstream(drive / name, std::ios::binary) << bytes;
  }
  // The server program: answers every request through `body` (a SUB body
  // that sees the request in req$ and the connection in cb).
  bool Serve(const std::string& body) {
    // One interrupt may concern any of the four connections, so serve reads each in turn and runs
    // the body for those where LLEN is above 0. The body sits inside that IF and may use a%()
    // again, because req$ already holds the first 60 characters.
    return Start("WEB TCP INTERRUPT serve\nDO : LOOP\nSUB serve\n LOCAL a%(256), cb, req$\n FOR cb = 1 TO 4\n"
                 "  WEB TCP READ cb, a%()\n  IF LLEN(a%()) > 0 THEN\n   req$ = LGETSTR$(a%(), 1, 60)\n" +
                 body + "\n  ENDIF\n NEXT\nEND SUB");
  }
};

TEST_F(WebServerTest, APageIsServedWithItsFieldsFilled) {
  // Three kinds of braces meet here: fields that can be worked out (a variable and a string
  // expression), one that fails and must stay in the page as typed, and the style rule, which is
  // not a field and must come through unchanged.
  WriteDriveFile("index.html",
                 "<html><head><style>p { color: red; }</style></head><body>Temperature: {temp!} C "
                 "{nosuch(} {\"x\" + STR$(2)}</body></html>");
  ASSERT_TRUE(Start("temp! = 21.5\nWEB TCP INTERRUPT serve\nDO : LOOP\nSUB serve\n"
                    " WEB TRANSMIT PAGE 1, \"index.html\"\nEND SUB"));
  RunSlices(5);
  NavigateBrowser(u"http://anyhost:8080/");
  RunSlices(20);
  ASSERT_EQ(pages.size(), 1u) << PendingError();
  EXPECT_NE(pages[0].find("Temperature: 21.5 C {nosuch(} x2</body>"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("<style>p { color: red; }</style>"), std::string::npos);
  EXPECT_NE(pages[0].find("<head><base href=\"http://192.168.1.50/\">"), std::string::npos);
  EXPECT_EQ(RunState, kRunning);  // the field's error is only logged
  bool logged = false;
  for (const Text& line : WifiLogLines) logged = logged || line.find(u"TRANSMIT PAGE: {nosuch(} left as it is (") != Text::npos;
  EXPECT_TRUE(logged);
  EXPECT_NE(exchanges[0].find("GET / HTTP/1.1\r\nHost: 192.168.1.50\r\nUser-Agent: Vantrel Web Browser\r\n"),
            std::string::npos);
  // The status line is 15 characters and three spaces follow it, which makes 18; what comes after
  // them is not checked.
  EXPECT_EQ(status.substr(0, 18), "HTTP/1.1 200 OK   ");
}

// Fields are measured as the page is filled in: 70,000 fields of a string of
// 255 characters would make a page of 17.85 million characters from a file of
// 280,000 bytes, so the statement is refused before the page grows past
// 16 MB; one such field still fits.
TEST_F(WebServerTest, APageFilledInPastTheServedFileLimitIsRefused) {
  const std::string server = "s$ = STRING$(255, \"a\")\nWEB TCP INTERRUPT serve\nDO : LOOP\nSUB serve\n"
                             " WEB TRANSMIT PAGE 1, \"index.html\"\nEND SUB";
  WriteDriveFile("index.html", "<p>{s$}</p>");
  ASSERT_TRUE(Start(server));
  RunSlices(5);
  NavigateBrowser(u"http://anyhost:8080/");
  RunSlices(20);
  EXPECT_EQ(PendingError(), "");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("<p>" + std::string(255, 'a') + "</p>"), std::string::npos);
  StopRunningProgram(u"Stopped");
  std::string many;
  for (int k = 0; k < 70000; ++k) many += "{s$}";
  WriteDriveFile("index.html", many);
  ASSERT_TRUE(Start(server));
  RunSlices(5);
  NavigateBrowser(u"http://anyhost:8080/");
  RunSlices(20);
  EXPECT_EQ(U(ErrorMessage), "WEB TRANSMIT PAGE: index.html with its fields filled in would be larger than 16 MB");
  // Pages are not cleared between the two runs, so a count still at 1 shows that the refused page
  // never reached the browser, not even in part.
  EXPECT_EQ(pages.size(), 1u);
}

TEST_F(WebServerTest, TransmitFileSendsTheBytesAsTheyAre) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 20);
  // The NULs, line ends, 0x1A and bytes above 0x7F would each suffer if the file were read as text
  // or handled as a C string.
  WriteDriveFile("logo.png", png);
  ASSERT_TRUE(Serve("   WEB TRANSMIT FILE cb, \"logo.png\", \"image/png\""));
  RunSlices(5);
  std::string body;
  int ticket = 0;
  BrowserView.ResourceDone = [&](int t, bool ok, const HttpReplyParts& reply) {
    // A failed reply stores the negated ticket, so the one comparison with asked below checks both
    // that it succeeded and that it answers this request.
    ticket = ok ? t : -t;
    body = reply.Body;
    EXPECT_EQ(reply.ContentType, "image/png");
  };
  int asked = RequestBrowserResource(u"/logo.png");
  RunSlices(20);
  EXPECT_EQ(ticket, asked);
  EXPECT_EQ(body, png);
  EXPECT_NE(WebReplyBytes.find("Content-Length: 20\r\n"), std::string::npos);
}

TEST_F(WebServerTest, ARequestIsReadOnceAndOnlyOnItsConnection) {
  // Serve has already read the request when this body runs, so the second read of the same
  // connection must give length 0. The send to cb + 1 comes first, to show that it neither reaches
  // the browser nor spoils the reply on cb.
  ASSERT_TRUE(Serve("   PRINT \"cb\"; cb; \" \"; LEFT$(req$, 14)\n   WEB TCP READ cb, a%()\n"
                    "   PRINT \"again\"; LLEN(a%())\n   LONGSTRING CLEAR a%()\n   LONGSTRING APPEND a%(), \"hi\"\n"
                    "   WEB TCP SEND cb + 1, a%()\n   WEB TCP SEND cb, a%()\n   WEB TCP CLOSE cb"));
  RunSlices(5);
  // Five requests for four connections: the numbers run 1, 2, 3, 4 and then 1 again, which works
  // because each connection is closed before the next request is made.
  for (const char16_t* path : {u"/a", u"status", u"/c", u"/d", u"/e"}) {
    NavigateBrowser(path);
    RunSlices(30);
  }
  EXPECT_EQ(Output(),
            "cb 1 GET /a HTTP/1.|again 0|cb 2 GET /status HT|again 0|cb 3 GET /c HTTP/1.|again 0|"
            "cb 4 GET /d HTTP/1.|again 0|cb 1 GET /e HTTP/1.|again 0");
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(pages[0], "<pre>hi</pre>");  // the send on another connection did nothing
}

TEST_F(WebServerTest, LatencyHoldsTheRequestAndLossDropsIt) {
  ASSERT_TRUE(Serve("   PRINT \"served at\"; TIMER\n   WEB TRANSMIT CODE cb, 204"));
  RunSlices(5);
  NetLatency = 300;
  int64_t asked = MsClock();
  NavigateBrowser(u"/slow");
  RunSlices(400);
  ASSERT_EQ(Lines().size(), 1u);
  // PRINT puts a space before a positive number, so the digits start after the 9 characters of
  // "served at" and that space.
  double servedAt = std::stod(U(Lines()[0]).substr(10));
  // If the request was made at 1005, TIMER must read from 304 to 310: the 300 ms of latency, with
  // 1 ms of slack below and 5 above for the slices.
  EXPECT_GE(servedAt + 1000, asked + 300 - 1);  // TIMER counts from the run start at 1000
  EXPECT_LE(servedAt + 1000, asked + 300 + 5);

  // At 100 percent the request is lost whatever the draw, and the browser is told at once, with no
  // slices run and no latency waited for.
  PacketLossPercent = 100;
  NavigateBrowser(u"/lost");
  EXPECT_EQ(status, "The request was lost (Packet loss in the WiFi Sim window). Try again.");
  EXPECT_FALSE(WebConnectionOpen);
  EXPECT_EQ(LastWifiLog(), "Browser: GET /lost lost");
}

TEST_F(WebServerTest, RequestsAreRefusedWithTheReason) {
  NavigateBrowser(u"/x");
  EXPECT_EQ(status, "Nothing answers at http://192.168.1.50: run a program that sets WEB TCP INTERRUPT");
  // No program runs in this test, so the later causes stand beside that one. The messages show
  // which is reported first: the board and the WiFi are both named ahead of the missing interrupt
  // routine.
  IsWebMite = 0;
  NavigateBrowser(u"/x");
  EXPECT_EQ(status, "Choose a WebMite board first (Simulate > Hardware)");
  IsWebMite = 1;
  WifiConnected = false;
  NavigateBrowser(u"/x");
  EXPECT_EQ(status, "WiFi is not connected (see the WiFi Sim window)");
  EXPECT_FALSE(WebRequestPending);
}

TEST(BrowserPaths, TypedAddressesBecomePaths) {
  struct Case {
    const char16_t* typed;
    const char16_t* path;
  };
  // The scheme is known in either case and after leading spaces, and host and port are dropped. A
  // bare word gains a slash, a query stays, and an address with no path becomes the root.
  for (const Case& c : {Case{u"http://anyhost:8080/a/b", u"/a/b"}, Case{u"status", u"/status"},
                        Case{u"  HTTP://h", u"/"}, Case{u"/led?on=1", u"/led?on=1"}, Case{u"", u"/"}})
    EXPECT_EQ(BrowserPathOf(c.typed), c.path) << U(c.typed);
}

TEST_F(WebServerTest, TheNavigationHookKeepsThePageOnTheWebMite) {
  // True lets the view load the address itself, as for its own blank page. False stops it, either
  // because the hook has taken the path for the WebMite or because the address is refused.
  EXPECT_TRUE(OnBrowserNavigating(u"about:blank"));
  EXPECT_TRUE(OnBrowserNavigating(u""));
  EXPECT_FALSE(OnBrowserNavigating(u"http://192.168.1.50:80/led?on=1"));
  EXPECT_EQ(BrowserPath, u"/led?on=1");
  EXPECT_FALSE(OnBrowserNavigating(u"http://192.168.1.500/x"));  // another host that only begins alike
  EXPECT_EQ(status, "Vantrel's browser only reaches the WebMite (http://192.168.1.50), not http://192.168.1.500/x");
  EXPECT_FALSE(OnBrowserNavigating(u"https://example.com/"));
  // A refused address leaves the path of the last accepted one in place.
  EXPECT_EQ(BrowserPath, u"/led?on=1");
}

TEST_F(WebServerTest, WebStatementsAndTheirErrors) {
  struct Case {
    const char* statement;
    const char* error;
  };
  // Order matters at the end: the wrong password in the WEB CONNECT row takes WiFi down, and the
  // MQTT CONNECT row after it relies on that. The rows before them run while WiFi is still up.
  const Case cases[] = {
      {"WEB MQTT PUBLISH \"a\", \"b\"", "WEB MQTT PUBLISH: not connected (use WEB MQTT CONNECT)"},
      {"WEB SMTP SERVER \"x\"",
       "WEB SMTP needs a real network, which Vantrel doesn't simulate yet. Use Check and Deploy (F2) to run it on "
       "the WebMite"},
      {"WEB OPEN TCP STREAM \"x\", 80", "WEB OPEN TCP STREAM needs a real network, which Vantrel doesn't simulate "
                                       "yet. Use Check and Deploy (F2) to run it on the WebMite"},
      {"WEB FLY", "Unknown WEB command: use CONNECT, NTP, SCAN, MQTT, TCP, TRANSMIT, UDP, OPEN, CLOSE, SMTP or REQUEST"},
      {"WEB NTP 15", "Time offset must be -12 to 14 hours"},
      {"WEB TCP INTERRUPT nosuch", "WEB TCP INTERRUPT: no SUB or label called NOSUCH"},
      {"WEB TRANSMIT CODE 1", "Use WEB TRANSMIT CODE cb%, code%"},
      {"WEB TRANSMIT PAGE 1, \"missing.html\"", "Cannot find missing.html on drive A:"},
      {"WEB TCP CLIENT REQUEST \"GET /\", a%()",
       "WEB TCP CLIENT REQUEST: no connection (use WEB OPEN TCP CLIENT first)"},
      {"WEB CONNECT \"Vantrel\", \"nope\"", "WiFi connect failed: wrong password for Vantrel"},
      {"WEB MQTT CONNECT \"b\"", "WEB: WiFi is not connected (see the WiFi Sim window)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    ASSERT_TRUE(Start(std::string("DIM a%(10)\n") + c.statement));
    RunSlices(5);
    EXPECT_EQ(U(ErrorMessage), c.error);
    StopRunningProgram(u"Stopped");
    // Cleared so that a row which raises no error cannot pass on the message of the row before.
    ClearError();
  }
  EXPECT_FALSE(WifiConnected);  // the wrong password left WiFi down
}

TEST_F(WebServerTest, NtpSetsTheClockFromTheNtpTimeOrThePc) {
  // The set time counts as UTC and the statement's argument is added in hours, so 12:00 with WEB
  // NTP 1 becomes 13:00.
  NTPTime = u"01/02/2025 12:00";
  ASSERT_TRUE(Start("WEB NTP 1\nPRINT DATE$; \" \"; LEFT$(TIME$, 5)"));
  RunSlices(10);
  EXPECT_EQ(Output(), "ntp address pool.ntp.org|got ntp response: 01/02/2025 13:00:00|01-02-2025 13:00");
  ClockOffset = 0;
  StopRunningProgram(u"Stopped");
  ResetConsoleModel();
  // With no NTP time set the PC's own UTC clock is used, here plus 36,000 seconds. The 2 seconds
  // of tolerance cover the time that passes between the two readings.
  NTPTime.clear();
  ASSERT_TRUE(Start("WEB NTP 10"));
  RunSlices(10);
  int64_t expected = NowUtcDate() + 10 * 3600;
  EXPECT_NEAR(static_cast<double>(SimulatedNow()), static_cast<double>(expected), 2.0);
  ClockOffset = 0;
}

TEST_F(WebServerTest, ScanListsTheNetworks) {
  // Without an argument the list is printed; with an array it is stored there instead. Each
  // printed line has 52 characters, and 162 is three times 54, which leaves two for each line's
  // end.
  ASSERT_TRUE(Start("WEB SCAN\nDIM s%(64)\nWEB SCAN s%()\nPRINT LLEN(s%())"));
  RunSlices(10);
  EXPECT_EQ(Output(),
            "ssid: Vantrel              rssi: -42 chan:  6 sec: 5|"
            "ssid: Neighbours WiFi      rssi: -71 chan: 11 sec: 5|"
            "ssid: Guest                rssi: -80 chan:  1 sec: 0| 162");
}

TEST_F(WebServerTest, MqttPublishComesBackWhenSubscribed) {
  // The filter home/+ takes home/led but not away/led, so one publish comes back and MM.TOPIC$
  // still names it after the second. In the log, lines with # are what the program did and the
  // MQTT line is what it received.
  ASSERT_TRUE(Start("WEB MQTT CONNECT \"broker.local\"\nWEB MQTT SUBSCRIBE \"home/+\"\n"
                    "WEB MQTT PUBLISH \"home/led\", \"on\"\nWEB MQTT PUBLISH \"away/led\", \"off\"\n"
                    "PRINT MM.TOPIC$; \" \"; MM.MESSAGE$\nWEB MQTT UNSUBSCRIBE \"home/+\"\nWEB MQTT CLOSE"));
  RunSlices(20);
  EXPECT_EQ(Output(), "home/led on");
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"# MQTT CONNECT broker.local", "# SUBSCRIBE home/+",
                                                  "# PUBLISH home/led | on", "MQTT home/led | on",
                                                  "# PUBLISH away/led | off", "# UNSUBSCRIBE home/+",
                                                  "# MQTT CLOSE"}));
}

TEST_F(WebServerTest, TheTcpClientGetsTheMessagesWindowsReply) {
  // The text has 46 characters with three bare line feeds. The program receives each as a carriage
  // return and line feed, which gives the 49 that LLEN and the log report.
  TcpClientReply = u"HTTP/1.1 200 OK\nContent-Type: text/plain\n\nfine";
  ASSERT_TRUE(Start("DIM b%(32)\nWEB OPEN TCP CLIENT \"api.example\", 80\n"
                    "WEB TCP CLIENT REQUEST \"GET / HTTP/1.1\" + CHR$(13) + CHR$(10), b%()\n"
                    "PRINT LLEN(b%()); \" \"; LGETSTR$(b%(), 1, 15)\nWEB CLOSE TCP CLIENT"));
  RunSlices(20);
  EXPECT_EQ(PendingError(), "");
  EXPECT_EQ(Output(), " 49 HTTP/1.1 200 OK");
  EXPECT_EQ(LogTexts()[2], "TCP reply 49 characters (the Messages window's reply)");
  EXPECT_EQ(LogTexts()[3], "# CLOSE TCP CLIENT api.example");
}
