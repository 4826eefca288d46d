// Starting the real application under an X server, as a user would: the
// time from its process start to its main window being mapped, and its
// resident memory once it idles. When DISPLAY is unset a private Xvfb is
// started (with openbox when it is installed, so windows are managed as on a
// desktop). Every start gets fresh settings and document folders, so the
// user's own are never read or touched.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace xlaunch {

using Clock = std::chrono::steady_clock;

// The full path of a program found on PATH ("" when it is not installed).
inline std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string all = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string candidate = all.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// The process environment with some names removed and others set.
inline std::vector<std::string> ChildEnvironment(const std::vector<std::string>& drop,
                                                 const std::vector<std::string>& add) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool dropped = false;
    for (const std::string& d : drop) dropped = dropped || d == name;
    for (const std::string& a : add) dropped = dropped || a.substr(0, a.find('=')) == name;
    if (!dropped) env.push_back(entry);
  }
  env.insert(env.end(), add.begin(), add.end());
  return env;
}

// Starts a program with its input and output on /dev/null; its pid, or -1.
// Descriptors without close-on-exec are passed on.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Ends a child: asked first, killed when it does not go within a second.
inline void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

inline xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return atom;
}

// The X server the application is started on: the one in DISPLAY, or a
// private Xvfb (with openbox when installed) for the life of the process.
// A private server gets a session bus of its own too, as a desktop session
// has one; with DISPLAY given, the caller's session bus (if any) is used.
class Display {
 public:
  ~Display() {
    if (conn_) xcb_disconnect(conn_);
    Stop(bus_);
    Stop(wm_);
    Stop(server_);
  }

  // False with the reason when there is no server to use.
  bool Open(std::string& why) {
    if (conn_) return true;
    const char* given = std::getenv("DISPLAY");
    if (given && *given) {
      name_ = given;
      description_ = std::string("DISPLAY ") + given;
    } else if (!StartXvfb(why)) {
      return false;
    }
    conn_ = xcb_connect(name_.c_str(), nullptr);
    if (xcb_connection_has_error(conn_)) {
      why = "cannot connect to the X server at " + name_;
      xcb_disconnect(conn_);
      conn_ = nullptr;
      return false;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
    pidAtom_ = Atom(conn_, "_NET_WM_PID");
    if (server_ > 0) {
      StartWindowManager();
      StartSessionBus();
    } else {
      busAddress_ = CallersBus();
    }
    // Every window mapped at the top level (a frame under a window manager)
    // is reported, so the wait below wakes as soon as one appears.
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn_);
    return true;
  }

  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }
  // The session bus of this display's session, or empty when it has none.
  const std::string& BusAddress() const { return busAddress_; }

  // Waits until a window of the process is mapped and viewable; the moment
  // it was seen, or nothing when the time-out passes first.
  bool WaitForWindow(pid_t pid, Clock::time_point deadline, Clock::time_point& seen) {
    const int fd = xcb_get_file_descriptor(conn_);
    while (Clock::now() < deadline) {
      while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) std::free(e);
      if (HasViewableWindow(root_, pid, 0)) {
        seen = Clock::now();
        return true;
      }
      if (xcb_connection_has_error(conn_)) return false;
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, 5);  // a map event wakes it at once; the scan repeats anyway
    }
    return false;
  }

 private:
  // The first line a starting server writes on a pipe (its display or its
  // address), or what came before the pipe closed or 10 s passed.
  static std::string FirstLine(int fd) {
    std::string line;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char ch;
      ssize_t n = read(fd, &ch, 1);
      if (n <= 0 || ch == '\n') break;
      line += ch;
    }
    return line;
  }

  bool StartXvfb(std::string& why) {
    std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
      why = "Xvfb is not installed and DISPLAY is unset: install xvfb (and openbox) to measure start-up";
      return false;
    }
    // The server names the display it took on a pipe (-displayfd).
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe for Xvfb";
      return false;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> args = {xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp", "-noreset"};
    server_ = Spawn(args, ChildEnvironment({}, {}));
    close(fds[1]);
    const std::string number = server_ > 0 ? FirstLine(fds[0]) : std::string();
    close(fds[0]);
    if (number.empty()) {
      why = "Xvfb did not start";
      Stop(server_);
      server_ = -1;
      return false;
    }
    name_ = ":" + number;
    description_ = "Xvfb " + name_;
    return true;
  }

  // openbox, when installed, manages the windows; the wait ends once it has
  // announced itself on the root window.
  void StartWindowManager() {
    std::string openbox = FindOnPath("openbox");
    if (openbox.empty()) {
      description_ += " without a window manager";
      return;
    }
    wm_ = Spawn({openbox}, ChildEnvironment({"DISPLAY"}, {"DISPLAY=" + name_}));
    const xcb_atom_t check = Atom(conn_, "_NET_SUPPORTING_WM_CHECK");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      xcb_get_property_reply_t* r = xcb_get_property_reply(
          conn_, xcb_get_property(conn_, 0, root_, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
      bool up = r && xcb_get_property_value_length(r) > 0;
      std::free(r);
      if (up) {
        description_ += " + openbox";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    description_ += " (openbox did not start)";
  }

  // The caller's session bus: the one its environment names, or the one in
  // its runtime folder (each start gets a folder of its own instead).
  static std::string CallersBus() {
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) return bus;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec))
      return "unix:path=" + (std::filesystem::path(runtime) / "bus").string();
    return "";
  }

  // dbus-daemon, when installed, runs a session bus for the private server;
  // it names its address on a pipe. Without it the session has no bus, and
  // a program that asks for one makes libdbus try to start one each time.
  void StartSessionBus() {
    std::string daemon = FindOnPath("dbus-daemon");
    if (daemon.empty()) {
      description_ += " without a session bus";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      description_ += " without a session bus";
      return;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    bus_ = Spawn({daemon, "--session", "--nofork", "--nopidfile", "--print-address=" + std::to_string(fds[1])},
                 ChildEnvironment({"DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}, {"DISPLAY=" + name_}));
    close(fds[1]);
    const std::string address = bus_ > 0 ? FirstLine(fds[0]) : std::string();
    close(fds[0]);
    if (address.empty()) {
      description_ += " (the session bus did not start)";
      Stop(bus_);
      bus_ = -1;
      return;
    }
    busAddress_ = address;
    description_ += " + session bus";
  }

  // A viewable window of the process at or below w (the top three levels: a
  // window manager puts each window into a frame of its own).
  bool HasViewableWindow(xcb_window_t w, pid_t pid, int depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(conn_, xcb_query_tree(conn_, w), nullptr);
    if (!tree) return false;
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_property_cookie_t> pids;
    std::vector<xcb_get_window_attributes_cookie_t> attrs;
    for (int i = 0; i < count; ++i) {
      pids.push_back(xcb_get_property(conn_, 0, kids[i], pidAtom_, XCB_ATOM_CARDINAL, 0, 1));
      attrs.push_back(xcb_get_window_attributes(conn_, kids[i]));
    }
    bool found = false;
    std::vector<xcb_window_t> viewable;
    for (int i = 0; i < count; ++i) {
      xcb_get_property_reply_t* p = xcb_get_property_reply(conn_, pids[i], nullptr);
      xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(conn_, attrs[i], nullptr);
      bool isViewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
      bool ours = p && xcb_get_property_value_length(p) == 4 &&
                  *static_cast<uint32_t*>(xcb_get_property_value(p)) == static_cast<uint32_t>(pid);
      if (isViewable && ours) found = true;
      if (isViewable && !ours) viewable.push_back(kids[i]);
      std::free(p);
      std::free(a);
    }
    std::free(tree);
    if (!found && depth < 2)
      for (xcb_window_t v : viewable)
        if (HasViewableWindow(v, pid, depth + 1)) return true;
    return found;
  }

  std::string name_;
  std::string description_;
  pid_t server_ = -1;
  pid_t wm_ = -1;
  pid_t bus_ = -1;
  std::string busAddress_;
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
};

// Resident memory of a process in kB (VmRSS), or -1.
inline long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Processor time a process has used in ms (user and system), or -1.
inline double CpuMs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(all.substr(close + 2));
  std::string field;
  long user = -1, system = -1;
  // Fields 14 and 15 of the line, counted from the state (field 3).
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::atol(field.c_str());
    if (i == 15) system = std::atol(field.c_str());
  }
  if (user < 0 || system < 0) return -1;
  return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct LaunchResult {
  bool ok = false;
  std::string error;
  double mappedMs = 0;  // process start to the main window mapped
  double cpuMs = 0;  // processor time the application used up to then
  double idleRssMb = 0;  // resident memory a second after that
};

// One start of the application in fresh folders, which are removed after;
// withBus false starts it with no session bus to find.
inline LaunchResult LaunchOnce(Display& display, const std::string& app, const std::filesystem::path& scratch,
                               bool withBus = true) {
  LaunchResult result;
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "config");
  std::filesystem::create_directories(scratch / "home" / "Documents");
  std::filesystem::create_directories(scratch / "runtime");
  std::filesystem::permissions(scratch / "runtime", std::filesystem::perms::owner_all);
  std::vector<std::string> set = {"DISPLAY=" + display.Name(), "XDG_CONFIG_HOME=" + (scratch / "config").string(),
                                  "HOME=" + (scratch / "home").string(),
                                  "XDG_RUNTIME_DIR=" + (scratch / "runtime").string()};
  if (withBus && !display.BusAddress().empty()) set.push_back("DBUS_SESSION_BUS_ADDRESS=" + display.BusAddress());
  std::vector<std::string> env = ChildEnvironment(
      {"QT_QPA_PLATFORM", "XDG_DOCUMENTS_DIR", "QT_XCB_GL_INTEGRATION", "DBUS_SESSION_BUS_ADDRESS"}, set);
  const Clock::time_point start = Clock::now();
  pid_t pid = Spawn({app}, env);
  if (pid <= 0) {
    result.error = "cannot start " + app;
    return result;
  }
  Clock::time_point seen;
  if (!display.WaitForWindow(pid, start + std::chrono::seconds(30), seen)) {
    result.error = "the main window did not appear within 30 s";
  } else {
    result.mappedMs = std::chrono::duration<double, std::milli>(seen - start).count();
    result.cpuMs = CpuMs(pid);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    long kb = ResidentKb(pid);
    result.ok = kb > 0;
    if (!result.ok) result.error = "the application ended before it idled";
    result.idleRssMb = static_cast<double>(kb) / 1024.0;
  }
  Stop(pid);
  std::filesystem::remove_all(scratch);
  return result;
}

}  // namespace xlaunch
