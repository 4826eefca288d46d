// The console monitor of a real Pico.
#include "deploy/monitor.h"

#include "deploy/console_decoder.h"
#include "deploy/deploy_sequence.h"
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"

// Carries bytes between an open serial port and the console. StartRealPicoMonitor takes over a
// port or opens one, and PollRealPico passes what arrives to the decoder, which writes to the
// console through ConsoleSink. SendToRealPico sends typed text the other way without echoing it
// here. Both directions check PortBroke, which reports a failed port and ends the monitor through
// StopMonitoring. MonitorMode and monitorPort are set together on starting and cleared together on
// stopping.
bool MonitorMode = false;
std::string MonitorPortName;
MonitorWindowHooks MonitorHooks;

namespace {
constexpr int kReadChunk = 4096;

// The decoder writes into the console model, which the console window mirrors.
class ConsoleSink : public MonitorConsole {
 public:
  void AddLine(const Text& line) override { AddOutputLine(line); }
  void ReplaceLastLine(const Text& line) override {
    // An empty console gives -1, so there is nothing to replace and the line is added instead.
    int last = ConsoleLineCount() - 1;
    if (last >= 0) SetConsoleLine(last, line);
    else AddOutputLine(line);
  }
  void ClearOutput() override { ClearConsole(); }
  void ShowOutputStatus(const Text& text) override { Ide().SetOutputStatus(text); }
};

ConsoleSink sink;
// The decoder is built on sink, so sink must stay declared before it: globals in one file are
// constructed in order.
MonitorDecoder decoder(sink);
std::unique_ptr<BytePort> monitorPort;

void Untick() {
  if (MonitorHooks.setBoxTicked) MonitorHooks.setBoxTicked(false);
}

const Text kMonitorTitle = u"Vantrel - Monitor";

// A port that broke is reported once and the monitor ends: nothing more goes
// into a dead port.
bool PortBroke() {
  if (!monitorPort || !monitorPort->Failed()) return false;
  // Read now, because StopMonitoring destroys the port. A true result therefore tells the caller
  // not to touch monitorPort again.
  std::string why = monitorPort->FailureText();
  // The line the Pico was printing is finished first, so the report gets a
  // console line of its own.
  if (!decoder.Line().empty()) decoder.FlushPicoLine();
  AddOutputLine(u"--- The real Pico's port " + BytesToText(MonitorPortName) + u" stopped working" +
                (why.empty() ? Text() : u": " + BytesToText(why)) + u" ---");
  StopMonitoring(u"the port stopped working");
  return true;
}
}  // namespace

bool StartRealPicoMonitor(std::unique_ptr<BytePort> port) {
  // A port passed in while the monitor is already on is not adopted; it is destroyed with the
  // parameter.
  if (MonitorMode) return true;
  if (!port) {
    // The checks and questions in this branch apply only when the monitor must open the port
    // itself; a caller handing over an open port skips them.
    if (RunState != kStopped) {
      Ide().ShowMessageBox(u"Stop the simulated program first: the console can show the simulation or the real "
                           u"Pico, not both.",
                           kMonitorTitle, kBoxOk);
      Untick();
      return false;
    }
    if (DeployPort.empty()) {
      std::string answer = MonitorHooks.askPortName ? MonitorHooks.askPortName() : std::string();
      answer = PortNameFromChoice(answer);
      if (answer.empty()) {
        // The user's click has already ticked the box, so each failed start has to take the tick
        // back.
        Untick();
        return false;
      }
      // Stored before the port is opened, so after a failed open the next try uses this name
      // without asking.
      DeployPort = answer;
    }
    std::string error;
    port = OpenPicoPort(DeployPort, error);
    if (!port) {
      Ide().ShowMessageBox(u"Could not open " + BytesToText(DeployPort) +
                               u".\n\nIs the Pico plugged in? Is another program (Tera Term, MMCC, PuTTY) using "
                               u"it?\nChoose a different port in Check and Deploy (F2).",
                           kMonitorTitle, kBoxOk);
      Untick();
      return false;
    }
    port->SetLines(true, true);  // a pseudo-terminal refuses them: no fault
  }
  monitorPort = std::move(port);
  // A port handed in brings no name with it, so DeployPort must already name it.
  MonitorPortName = DeployPort;
  MonitorMode = true;
  decoder.Reset();
  if (MonitorHooks.setBoxTicked) MonitorHooks.setBoxTicked(true);
  AddOutputLine(u"--- Monitoring the real Pico on " + BytesToText(MonitorPortName) +
                u". Type in the box below; Ctrl+C breaks. ---");
  // Called last because the window's hook builds its title from MonitorMode and MonitorPortName.
  if (MonitorHooks.monitorSwitched) MonitorHooks.monitorSwitched(true);
  return true;
}

void StopMonitoring(const Text& reason) {
  if (!MonitorMode) return;
  // Finishes a half-printed line while the decoder still holds it, so the closing message starts
  // on its own line.
  if (!decoder.Line().empty()) decoder.FlushPicoLine();
  monitorPort.reset();
  MonitorMode = false;
  Untick();
  AddOutputLine(u"--- Stopped monitoring " + BytesToText(MonitorPortName) + u" (" +
                (reason.empty() ? Text(u"port released") : reason) + u") ---");
  if (MonitorHooks.monitorSwitched) MonitorHooks.monitorSwitched(false);
}

void PollRealPico() {
  if (!MonitorMode || !monitorPort) return;
  if (PortBroke()) return;
  static uint8_t buffer[kReadChunk + 4];
  int waiting = monitorPort->Available();
  if (waiting <= 0) {
    // Nothing waiting may also mean the port has just failed, so it is checked again at once.
    PortBroke();
    return;
  }
  // One poll takes at most 4096 bytes. With 10000 waiting, 5904 stay for later polls and the main
  // loop gets its turn in between.
  int count = monitorPort->Read(buffer, waiting > kReadChunk ? kReadChunk : waiting);
  std::string text;
  // Zero bytes are dropped before decoding, and a count of zero or less leaves the text empty.
  for (int i = 0; i < count; ++i)
    if (buffer[i] != 0) text += static_cast<char>(buffer[i]);
  if (!text.empty()) decoder.ShowRealPicoOutput(text);
}

void SendToRealPico(const Text& text) {
  if (!MonitorMode || !monitorPort || PortBroke()) return;
  const std::string bytes = TextToBytes(text);
  // A refused write ends the monitor only if the port also reports itself as failed.
  if (!monitorPort->Write(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size())))
    PortBroke();
}

void ShowRealPicoOutput(const std::string& text) { decoder.ShowRealPicoOutput(text); }
