// The WiFi Sim, Network Messages and Web Browser windows in the running IDE.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <fstream>
#include <sstream>

#include "board/board_list.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/windows.h"
#include "interp/run/runctl.h"
#include "netsim/http_server.h"
#include "netsim/messages.h"
#include "netsim/net_log.h"
#include "netsim/network_windows.h"
#include "netsim/services.h"
#include "netsim/wifi.h"
#include "platform/web_page_view.h"
#include "support/ide_session_test.h"

namespace {

// Each test runs against an IDE started on its own settings folder. SetUp spells out the steps
// instead of calling the base version, because the WiFi and log models are reset before Start, so
// networks or log lines from an earlier test don't carry over.
class NetworkWindowsTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_netwin");
    ide_session::UseSettingsFolder(dir_, dir_ / "documents");
    ResetWifiModel();
    ResetNetLogModel();
    Start();
    // From here a file dialog is answered with the path a test puts in chosenPath. TearDown undoes
    // this with ResetFileDialogs.
    AnswerFileDialogs();
  }
  void TearDown() override {
    IdeSessionTest::TearDown();
    ResetWifiModel();
    ResetFileDialogs();
  }
  // The page view, once the window has been drawn and the web engine has
  // started (at most 20 s); nullptr where it cannot start.
  static plat::WebPageView* WaitForPageView() {
    // The view is made from the event loop, so the wait has to keep processing events; a plain
    // sleep would block the very work it waits for. Callers must handle nullptr, which is returned
    // once the 20 s are up.
    QElapsedTimer timer;
    timer.start();
    while (!BrowserPageView() && timer.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return BrowserPageView();
  }
  static std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

TEST_F(NetworkWindowsTest, TheWifiListMasksPasswordsAndNewNetworksAreKept) {
  ShowWifiSimWindow(true);
  ASSERT_EQ(plat::CountControlItems(kWifiNetworkList), 3);
  // Columns used in these tests: 0 is the name, 1 the password, 2 the signal and 3 the channel.
  EXPECT_EQ(plat::GetControlItemText(kWifiNetworkList, 0, 0), "Vantrel");
  EXPECT_EQ(plat::GetControlItemText(kWifiNetworkList, 0, 1), "••••••");
  EXPECT_EQ(plat::GetControlItemText(kWifiNetworkList, 1, 1), "••••••");  // the length does not show either
  EXPECT_EQ(plat::GetControlItemText(kWifiNetworkList, 2, 1), "");
  EXPECT_EQ(plat::GetControlItemText(kWifiNetworkList, 0, 2), "-42 dBm");
  EXPECT_EQ(plat::GetControlText(kWifiStatus), "Connected to Vantrel   IP 192.168.1.50   gateway 192.168.1.1");

  plat::SetControlText(kWifiNameField, "Workshop");
  plat::SetControlText(kWifiPasswordField, "s3cret-pw");
  // The list doesn't take over the 14 typed here: the row added below shows 6 as its channel.
  plat::SetControlText(kWifiChannelField, "14");
  plat::SetControlState(kWifiSecurityChoice, 1);
  Control(kWifiAddButton, kWifiSimWindow);
  ASSERT_EQ(plat::CountControlItems(kWifiNetworkList), 4);
  EXPECT_EQ(plat::GetControlItemText(kWifiNetworkList, 3, 1), "••••••");
  EXPECT_EQ(plat::GetControlItemText(kWifiNetworkList, 3, 3), "6");
  EXPECT_NE(plat::GetControlText(kWifiLog).find("Network Workshop saved"), std::string::npos);

  Control(kWifiDropButton, kWifiSimWindow);
  EXPECT_EQ(plat::GetControlText(kWifiStatus), "Not connected (WEB commands that need the network give an error)");
  EXPECT_TRUE(plat::IsControlDisabled(kWifiDropButton));

  // The restart uses the same settings folder, so the fourth network has to come back with its
  // real password, not the dots of the list, and the dropped connection has to stay dropped.
  Restart();
  EXPECT_EQ(WifiNetworks.size(), 4u);
  EXPECT_EQ(WifiNetworks[3].Password, u"s3cret-pw");
  EXPECT_FALSE(WifiConnected);
  // The file that keeps the passwords is the user's alone.
  struct stat st {};
  ASSERT_EQ(stat(SettingsFilePath.c_str(), &st), 0);
  // The mask 077 picks the group and other permission bits. Mode 0600 gives 0 and passes, while
  // 0644 would give 044 and fail.
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(NetworkWindowsTest, TheSignalSliderDropsAWeakConnection) {
  ShowWifiSimWindow(true);
  // Setting the state only moves the slider; the Control call after it delivers the event that the
  // window reacts to.
  plat::SetControlState(kWifiSignalSlider, 4);  // -91 dBm
  Control(kWifiSignalSlider, kWifiSimWindow);
  EXPECT_FALSE(WifiConnected);
  EXPECT_EQ(plat::GetControlText(kWifiSignalReadout), "-91 dBm");
  // Connecting again at the same level must fail as well. The status line names the network, and
  // the log gives the reason with the level.
  Control(kWifiConnectButton, kWifiSimWindow);
  EXPECT_EQ(StatusText(), "WiFi Sim: could not connect to Vantrel");
  EXPECT_NE(plat::GetControlText(kWifiLog).find("failed: the signal is too weak (-91 dBm)"), std::string::npos);
}

TEST_F(NetworkWindowsTest, MessagesNeedARunAndTheLogIsSaved) {
  ShowMessagesWindow(true);
  EXPECT_EQ(plat::GetControlText(kMqttStatus), "The program isn't connected (WEB MQTT CONNECT)");
  Control(kMqttSendButton, kNetMessagesWindow);
  EXPECT_EQ(StatusText(), "Messages: run the program first");
  // At the log's time base, whenever the process's clock started.
  UseSimulatedClock(NetLogTimeBase);
  // With the clock at the time base this entry's time is 0, which is why the saved line checked
  // below begins with "0 ". The real clock is put back straight after.
  AppendNetLog(u"# PUBLISH a | b");
  UseRealClock();
  EXPECT_NE(plat::GetControlText(kNetLog).find("# PUBLISH a | b"), std::string::npos);
  // The chosen name has no extension, so this also checks that saving adds one: "saved" becomes
  // saved.txt.
  chosenPath = (dir_ / "saved").string();
  Control(kNetSaveLogButton, kNetMessagesWindow);
  EXPECT_EQ(StatusText(), "Saved saved.txt");
  std::string bytes = ReadAll(dir_ / "saved.txt");
  EXPECT_EQ(bytes.substr(0, 24), "# Vantrel network log: m");
  EXPECT_NE(bytes.find("\r\n0 # PUBLISH a | b\n"), std::string::npos);

  // The stream is a temporary that closes at the end of this statement, so both lines are on disk
  // before the replay opens the file.
  std::ofstream(dir_ / "replay.txt") << "10 MQTT a | 1\n20 UDP b | 2\n";
  chosenPath = (dir_ / "replay.txt").string();
  Control(kNetReplayButton, kNetMessagesWindow);
  EXPECT_TRUE(ReplayRunning);
  EXPECT_NE(plat::GetControlText(kNetLog).find("# replaying replay.txt (2 messages)"), std::string::npos);
  Control(kNetStopReplayButton, kNetMessagesWindow);
  EXPECT_FALSE(ReplayRunning);
}

// A local port that counts the connections made to it.
class Listener {
 public:
  // The address is zeroed, so the port asked for is 0 and the system picks a free one. getsockname
  // then reads back which port it was, for use in the page's links.
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    socklen_t n = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    // Without this, accept would wait forever in Accepted once no connection is left.
    fcntl(fd_, F_SETFL, O_NONBLOCK);
  }
  ~Listener() { close(fd_); }
  int port() const { return port_; }
  // The system completes connections into the listen queue by itself, so they can be counted
  // afterwards. Each one is taken off the queue and closed, so a second call counts only those
  // that came in between.
  int Accepted() {
    int count = 0;
    for (int c; (c = accept(fd_, nullptr, nullptr)) >= 0; ++count) close(c);
    return count;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(NetworkWindowsTest, TheBrowserReachesNothingButTheWebMite) {
  // This has to be checked before the window is shown, since showing it leads to the engine being
  // loaded.
  EXPECT_FALSE(plat::WebEngineLoaded());  // start-up holds no web engine
  ShowWebBrowser(true);
  plat::WebPageView* view = WaitForPageView();
  if (!view) GTEST_SKIP() << "the web engine cannot start here";
  EXPECT_TRUE(plat::WebEngineLoaded());

  Listener outside;
  std::string local = "http://127.0.0.1:" + std::to_string(outside.port());
  // The page tries many ways out: style sheets, scripts, a CSS background, images, frames, fetch
  // and an image made by script. Six of the addresses lead to the listener and five to other
  // hosts. Only logo.png is relative, so it belongs to the WebMite's own address.
  std::string page = "<html><head><link rel=stylesheet href=\"https://cdn.example.org/s.css\">"
                     "<link rel=stylesheet href=\"" + local + "/s.css\">"
                     "<script src=\"" + local + "/x.js\"></script><script src=\"//example.net/y.js\"></script>"
                     "<style>body { background: url(" + local + "/bg.png) }</style></head><body>"
                     "<img src=\"" + local + "/a.png\"><img src=\"http://example.com/b.png\">"
                     "<img src=\"logo.png\"><iframe src=\"" + local + "/frame\"></iframe>"
                     "<iframe src=\"http://10.9.8.7/\"></iframe>"
                     "<script>fetch('" + local + "/data'); new Image().src = 'http://example.org/p.gif';</script>"
                     "</body></html>";
  // The header carries the page's length in bytes, and the whole reply is split again, so the view
  // gets the page in the form of an HTTP reply.
  HttpReplyParts parts = SplitHttpReply(BuildHttpHeader(200, "text/html", static_cast<int64_t>(page.size())) + page);
  BrowserView.Page(parts);
  QElapsedTimer timer;
  timer.start();
  // Waits at least 1.5 s even if loading ends sooner, as scripts may send requests late, and at
  // most 20 s. A page that finishes after 300 ms is still watched until 1500 ms.
  while ((view->IsLoading() || timer.elapsed() < 1500) && timer.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_FALSE(view->IsLoading());

  // The listener is a witness independent of the view's own request record: a request let through
  // by mistake would show up here as a connection.
  EXPECT_EQ(outside.Accepted(), 0);
  bool askedForLogo = false;
  int blocked = 0;
  for (const plat::WebRequestSeen& r : view->RequestsSeen()) {
    SCOPED_TRACE(r.url);
    // The prefix includes the host, not just the scheme. The link to //example.net takes on the
    // page's scheme, yet still counts as foreign and must be refused.
    bool ours = r.url.rfind("vantrel-webmite://192.168.1.50/", 0) == 0 || r.url.rfind("data:", 0) == 0 ||
                r.url.rfind("about:", 0) == 0;
    if (!ours) {
      EXPECT_FALSE(r.allowed);
      ++blocked;
    }
    askedForLogo = askedForLogo || r.url == "vantrel-webmite://192.168.1.50/logo.png";
  }
  EXPECT_TRUE(askedForLogo);
  // Guards against an empty record, with which the loop above would pass without checking
  // anything. The page holds eleven foreign addresses, so five leaves room for some not being
  // requested.
  EXPECT_GE(blocked, 5);
}

// Opened for the first time, the Web Browser window is drawn before the web
// engine starts: its first paint shows the address bar and a status line
// saying the page is loading, and the usual line comes back once the page
// view stands.
TEST_F(NetworkWindowsTest, TheBrowserIsDrawnBeforeTheWebEngineStarts) {
  // Notes what the window holds at its first paint only. A filter sees the event before the widget
  // does, and returning false lets the painting go on as usual.
  struct FirstPaint : QObject {
    bool painted = false, viewMade = false;
    std::string hint, address;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && !painted) {
        painted = true;
        viewMade = BrowserPageView() != nullptr;
        hint = plat::GetControlText(kBrowserHint);
        address = plat::GetControlText(kBrowserAddressLabel);
      }
      return false;
    }
  } watch;
  // A known text is set first, so the test can tell that the loading message replaced it and that
  // the same text came back later.
  plat::SetControlText(kBrowserHint, "Run a program that sets WEB TCP INTERRUPT, then press Go");
  plat::detail::WindowWidget(kWebBrowserWindow)->installEventFilter(&watch);
  ShowWebBrowser(true);
  EXPECT_TRUE(plat::IsWindowVisible(kWebBrowserWindow));
  const bool started = WaitForPageView() != nullptr;
  // WaitForPageView stops as soon as a view exists, possibly before a paint was seen, so a few
  // more passes are allowed.
  for (int i = 0; i < 5 && !watch.painted; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
  plat::detail::WindowWidget(kWebBrowserWindow)->removeEventFilter(&watch);
  ASSERT_TRUE(watch.painted);
  EXPECT_FALSE(watch.viewMade) << "the window was drawn first";
  EXPECT_EQ(watch.hint, "The page is loading: the web engine is starting...");
  EXPECT_EQ(watch.address, "http://192.168.1.50");
  if (started) EXPECT_EQ(plat::GetControlText(kBrowserHint), "Run a program that sets WEB TCP INTERRUPT, then press Go");
}

TEST_F(NetworkWindowsTest, GoOnAnotherBoardOnlySetsTheStatusLine) {
  ShowWebBrowser(true);
  int saved = IsWebMite;
  // The board flag is global and is put back on the last line. The checks in between are EXPECTs,
  // because a failing ASSERT would return early and leave the flag at 0 for later tests.
  IsWebMite = 0;
  plat::SetControlText(kBrowserPathChoice, "http://anyhost:8080/a/b");
  Control(kBrowserGoButton, kWebBrowserWindow);
  // Host and port are dropped from a full address and only the path is kept, which also goes to
  // the top of the list. Further down, "status" gains its leading slash.
  EXPECT_EQ(plat::GetControlText(kBrowserPathChoice), "/a/b");
  EXPECT_EQ(plat::GetControlItemText(kBrowserPathChoice, 0), "/a/b");
  EXPECT_EQ(plat::GetControlText(kBrowserHint), "Choose a WebMite board first (Simulate > Hardware)");
  // Return in the window does what Go does.
  plat::SetControlText(kBrowserPathChoice, "status");
  Command(kCmdBrowserEnter, kWebBrowserWindow);
  EXPECT_EQ(plat::GetControlText(kBrowserPathChoice), "/status");
  EXPECT_EQ(plat::CountControlItems(kBrowserPathChoice), 3);  // "/", "/a/b" and "/status"
  IsWebMite = saved;
}

}  // namespace
