// WATCHDOG and its expiry, the Pico's reset with its restart reason and
// OPTION AUTORUN, and copying a UF2 file to the simulated RPI-RP2 drive.
#include "board/watchdog.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "board/board_list.h"
#include "board/services.h"
#include "board/storage/flash_slots.h"
#include "board/storage/pc_dialogs.h"
#include "interp/run/console_model.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/run/ide_link.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"

bool WatchdogIsHw = false;
const char* const kDefaultFirmware = "PicoMite MMBasic V7.00.00";
std::string FirmwareText = kDefaultFirmware;

namespace {
constexpr int64_t kHwWatchdogMaxMs = 8300;
constexpr uint32_t kUf2Magic = 0x0A324655;
constexpr uint64_t kUf2MinBytes = 512;
}  // namespace

// WATCHDOG [HW] ms, WATCHDOG [HW] OFF: repeating it in time pushes the
// deadline on; the main loop's check restarts the Pico when it passes. Read
// through the list kept per place, as a loop repeats it.
void WatchdogCommand(const Text& rest) {
  SetParseText(rest);
  CommandArguments a;
  bool hw = a.MatchWord(u"HW");
  if (a.MatchWord(u"OFF")) {
    a.ExpectEnd();
    if (!ErrorPending) WatchdogDeadline = 0;
    return;
  }
  double value = a.Number();
  if (ErrorPending) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  if (!std::isfinite(value) || value < 0.5) return RaiseError("WATCHDOG: the timeout must be 1 ms or more");
  if (hw && value >= kHwWatchdogMaxMs + 0.5) return RaiseError("WATCHDOG HW: the timeout must be 1 to 8300 ms");
  // A software watchdog may be set far ahead; it still expires at some time.
  int64_t ms = value > 1e15 ? int64_t(1e15) : RoundHalfAway(value);
  WatchdogIsHw = hw;
  WatchdogDeadline = MsClock() + ms;
}

// Called by the main loop after every event while a deadline is set: the
// restart itself is left to the loop's deferred-action step.
void CheckWatchdog() {
  if (WatchdogDeadline == 0 || Paused || DeferredAction != kDeferNone) return;
  if (MsClock() < WatchdogDeadline) return;
  WatchdogDeadline = 0;
  FlushConsoleOutput();
  PendingRestartReason = WatchdogIsHw ? u"H/W Watchdog" : u"S/W Watchdog";
  if (RunState != kStopped) {
    Ide().MarkCurrentLine(0);
    // An OPTION AUTORUN run after the restart goes on with this run's budget.
    CarryDriveASpace(true);
    EndProgramRun(u"Watchdog timeout");
  }
  DeferredAction = kDeferRestartPico;
}

namespace {

// OPTION AUTORUN after a reset: the program in program memory or a flash slot.
void RunAutorun() {
  if (::Autorun == u"On") {
    Text program = Ide().GetCodeText();
    std::erase(program, u'\n');
    if (TrimSpaces(program).empty()) return;
    AddOutputLine(u"OPTION AUTORUN ON: running the program in program memory");
    DeferredAction = kDeferRun;
    DeferredChainKeep = false;
    PendingCmdLine.clear();
    return;
  }
  if (::Autorun.size() != 1 || ::Autorun[0] < u'1' || ::Autorun[0] > u'3') return;
  int slot = ::Autorun[0] - u'0';
  // The library occupies slot 3.
  if (slot == 3 && !LibraryText.empty()) return;
  bool ok = false;
  Text text = ReadTextFile(FlashSlotPath(slot), ok);
  if (!ok) return;
  AddOutputLine(u"OPTION AUTORUN " + ::Autorun + u": running flash slot " + ::Autorun);
  LoadProgramFromRun(text, std::string(), true, false, Text());
  if (ErrorPending) {
    AddOutputLine(u"Error: " + ErrorMessage);
    ClearError();
    return;
  }
  PendingFlashSlot = slot;
}

}  // namespace

// The simulated power-on or reset: why it happened is kept for MM.INFO(BOOT)
// and MM.WATCHDOG; the console starts afresh with the firmware banner.
void ResetPico() {
  if (RunState != kStopped) {
    FlushConsoleOutput();
    Ide().MarkCurrentLine(0);
    EndProgramRun(u"Reset");
  }
  BootselMode = false;
  RestartReason = PendingRestartReason.empty() ? Text(u"Power On") : PendingRestartReason;
  PendingRestartReason.clear();
  WatchdogDeadline = 0;
  StartConsoleAfresh();
  ResetInterpreterState();
  DriveADir = u"/";
  AddOutputLine(BytesToText(FirmwareBanner()) + u"  (simulated by Vantrel)");
  if (RestartReason.find(u"Watchdog") != Text::npos)
    AddOutputLine(u"Watchdog timeout: the Pico restarted (MM.WATCHDOG = 1)");
  LogActivity(u"Reset (" + RestartReason + u")");
  Ide().SetStatus(u"Reset");
  RunAutorun();
  RefreshStoragePanel();
  Ide().UpdateBreakButton();
}

std::string FirmwareBanner() {
  const std::string family = "PicoMite ";
  if (IsWebMite == 0 || FirmwareText.rfind(family, 0) != 0) return FirmwareText;
  return "WebMite " + FirmwareText.substr(family.size());
}

bool IsUf2File(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  uint64_t size = std::filesystem::file_size(path, ec);
  if (ec || size < kUf2MinBytes) return false;
  std::ifstream in(path, std::ios::binary);
  unsigned char head[4] = {};
  if (!in.read(reinterpret_cast<char*>(head), 4)) return false;
  uint32_t word = uint32_t(head[0]) | uint32_t(head[1]) << 8 | uint32_t(head[2]) << 16 | uint32_t(head[3]) << 24;
  return word == kUf2Magic;
}

// The chosen file is only checked, never run: the simulated Pico takes its
// name as the new firmware and restarts.
void CopyUf2File() {
  std::string path = PcDialogs.chooseOpen("Copy a UF2 file to the RPI-RP2 drive", PcFolder,
                                          "UF2 firmware (*.uf2)|*.uf2|All files (*.*)|*.*");
  if (path.empty()) return;
  std::filesystem::path file(path);
  PcFolder = file.parent_path().string();
  Text name = BytesToText(file.filename().string());
  if (!IsUf2File(path)) {
    Ide().ShowMessageBox(name + u" is not a UF2 firmware file.", u"Vantrel", kBoxOk | kBoxWarning);
    return;
  }
  if (Ide().ShowMessageBox(u"A real firmware update erases the programs in the flash slots and the library.\n\n"
                           u"Erase them in the simulation too?",
                           u"Vantrel", kBoxYesNo | kBoxQuestion) == kAnswerYes) {
    FlashCommand(u"ERASE ALL");
    LibraryText.clear();
    std::error_code ec;
    std::filesystem::remove(LibraryFilePath(), ec);
    ClearError();
  }
  FirmwareText = std::string(kDefaultFirmware) + " (" + file.stem().string() + ")";
  LogActivity(u"Firmware " + name + u" copied to the RPI-RP2 drive");
  ResetPico();
}
