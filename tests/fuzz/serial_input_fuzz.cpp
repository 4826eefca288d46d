// What a board sends over the serial link: the console monitor's decoder,
// the deploy log's received lines, the terminal-code cleaner, the password
// mask, and the deploy's reading of command answers and listings, fed with
// arbitrary bytes in arbitrary pieces.
#include <cstddef>
#include <cstdint>
#include <string>

#include "deploy/console_decoder.h"
#include "deploy/deploy_sequence.h"
#include "deploy/pico_link.h"
#include "deploy/transfers.h"

namespace {

class NullConsole : public MonitorConsole {
 public:
  size_t lines = 0;
  void AddLine(const Text&) override { ++lines; }
  void ReplaceLastLine(const Text&) override {}
  void ClearOutput() override { lines = 0; }
  void ShowOutputStatus(const Text&) override {}
};

long long fakeClock = 0;

// Replays the input as the board's answers, a piece per read.
class ReplayPort : public BytePort {
 public:
  explicit ReplayPort(std::string bytes) : bytes_(std::move(bytes)) {}
  int Available() override { return static_cast<int>(bytes_.size() - at_ > 7 ? 7 : bytes_.size() - at_); }
  int Read(uint8_t* buffer, int max) override {
    int n = 0;
    while (n < max && at_ < bytes_.size()) buffer[n++] = static_cast<uint8_t>(bytes_[at_++]);
    return n;
  }
  bool Write(const uint8_t*, int) override { return true; }
  bool WaitReadable(int ms) override {
    if (Available() > 0) return true;
    fakeClock += ms;
    return false;
  }
  bool SetLines(bool, bool) override { return true; }
  bool Failed() override { return false; }
  std::string FailureText() override { return {}; }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 16;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  NullConsole console;
  MonitorDecoder decoder(console);
  for (size_t at = 0; at < bytes.size(); at += piece) decoder.ShowRealPicoOutput(bytes.substr(at, piece));
  decoder.FlushPicoLine();

  LinkHooks.now = [] { return fakeClock; };
  LinkHooks.sleep = [](int ms) { fakeClock += ms; };
  StartDeployLog();
  for (size_t at = 0; at < bytes.size(); at += piece) LogPicoRx(bytes.substr(at, piece));
  FlushDeployRx();
  (void)StripTerminalCodes(bytes);
  (void)MaskSecrets(bytes);
  (void)NormaliseListingLine(bytes);
  (void)DescribeBoardMismatch(bytes, "PicoMiteRP2040");

  // The board's answers to a command and to LIST ALL.
  DeploySerial = std::make_unique<ReplayPort>(bytes);
  (void)SendPicoCommand("PRINT MM.DEVICE$", 3000);
  int matching = 0;
  (void)VerifyOnPico("PRINT 1\nPRINT \"" + std::string(60, 'a') + "\"", matching);
  DeploySerial.reset();
  return 0;
}
