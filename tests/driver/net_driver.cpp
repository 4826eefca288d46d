/*
 * Connects the driver to the simulated network: it starts and ticks a replayed log, seeds drive A:
 * and collects browser output through hooks. RecordBrowserReplies must run before the traffic of
 * interest, because WriteNetDump prints only what the hooks have gathered, after the network and
 * WiFi logs.
 */
#include "net_driver.h"

#include <filesystem>
#include <vector>

#include "netsim/http_server.h"
#include "netsim/net_log.h"
#include "netsim/wifi.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> browserLines;

fs::path BesideProgram(const std::string& path, const std::string& programPath) {
  fs::path p(path);
  // A relative path that exists from the current folder wins; only otherwise is it taken from the
  // program's folder.
  if (p.is_absolute() || fs::exists(p)) return p;
  return fs::path(programPath).parent_path() / p;
}
}  // namespace

bool StartDriverReplay(const std::string& path, const std::string& programPath) {
  fs::path file = BesideProgram(path, programPath);
  if (!StartReplayFile(file.string())) {
    std::cerr << "run_program: cannot read " << file.string() << "\n";
    return false;
  }
  return true;
}

bool SeedDriveA(const std::string& folder, const std::string& programPath, const std::string& driveA) {
  fs::path from = BesideProgram(folder, programPath);
  std::error_code ec;
  if (!fs::is_directory(from, ec) || driveA.empty()) return false;
  // Subfolders are copied too, and files of the same name on the drive are replaced.
  fs::copy(from, driveA, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  return !ec;
}

void RecordBrowserReplies() {
  BrowserView.Exchange = [](const Text& text) {
    // Only the finished exchanges: the request with its reply.
    if (text.find(u"--- reply ---") != Text::npos) browserLines.push_back(TextToUtf8(text));
  };
  BrowserView.Status = [](const Text& text) { browserLines.push_back("status: " + TextToUtf8(text)); };
}

void DriverNetTick() { NetReplayTick(); }

void WriteNetDump(std::ostream& out) {
  out << "--- network log ---\n";
  for (const Text& line : NetLogLines) out << TextToUtf8(line) << '\n';
  out << "--- WiFi log ---\n";
  // Without the local time of day, which differs from run to run.
  for (const Text& line : WifiLogLines) out << TextToUtf8(line.size() > 10 ? line.substr(10) : line) << '\n';
  out << "--- browser ---\n";
  for (const std::string& line : browserLines) {
    // Carriage returns are dropped so that CR LF line ends in a reply come out as plain line
    // feeds.
    for (char c : line)
      if (c != '\r') out << c;
    out << '\n';
  }
}
