// A scripted real Pico for the deploy tests: it echoes what is typed, answers
// the commands a deploy sends (PRINT MM.DEVICE$ and MM.VER, XMODEM RECEIVE,
// AUTOSAVE, LIST ALL, FLASH OVERWRITE, DRIVE, SAVE, RUN) and receives XMODEM
// blocks as the firmware does. Knobs make it misbehave in the ways a deploy
// must survive. Plain bytes in, bytes out; no clock of its own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "deploy/byte_port.h"

class FakePico {
 public:
  // What it says and how it behaves.
  std::string device = "PicoMite";
  std::string version = "6.00.01";
  bool silent = false;          // a wrong port: nothing ever comes back
  bool checksumRequest = false; // asks for XMODEM with NAK instead of "C"
  bool noRequest = false;       // XMODEM RECEIVE never asks for a block
  int nakBlock = 0;             // this block is answered with NAK ...
  int nakTimes = 0;             // ... this many times
  int cancelAtBlock = 0;        // answers this block with CAN
  bool ignoreEot = false;
  bool refuseAutosave = false;
  size_t listWidth = 0;         // LIST ALL breaks longer lines here (0: never)
  bool listLowerCase = false;   // LIST ALL in lower case with "?" for PRINT
  int corruptLine = 0;          // LIST ALL shows this line (1-based) changed
  bool listError = false;       // LIST ALL answers with an error
  std::string flashAnswer;      // what FLASH OVERWRITE says
  std::string runOutput = "Hello from the Pico";

  // What it got.
  std::vector<std::string> program;  // the program in its memory
  std::vector<std::string> commands; // the command lines it ran
  int packets = 0;                   // XMODEM packets received, resends included
  int cansReceived = 0;
  bool crcPackets = false;
  int flashSlot = 0;
  std::string savedName;
  bool running = false;
  size_t bytesIn = 0, bytesOut = 0;  // over the line, both ways

  void Receive(const uint8_t* data, size_t count);
  // Takes what it printed since the last call.
  std::string TakeOutput();
  bool HasOutput() const { return !output_.empty(); }

 private:
  enum class Mode { Command, Xmodem, Autosave, Running };
  void CommandByte(uint8_t c);
  void XmodemByte(uint8_t c);
  void AutosaveByte(uint8_t c);
  void Execute(const std::string& line);
  void StoreProgram(const std::string& text);
  void Prompt() { output_ += "> "; }

  Mode mode_ = Mode::Command;
  std::string line_;
  std::string output_;
  std::vector<uint8_t> packet_;
  std::string received_;
  int expected_ = 1;
  int naksGiven_ = 0;
  bool crcMode_ = true;
};

// The board behind a BytePort, on a clock the test owns: a wait with nothing
// to read moves the clock on by the waited time instead of sleeping.
class ScriptedPort : public BytePort {
 public:
  ScriptedPort(FakePico& board, long long& clock) : board_(board), clock_(clock) {}
  int Available() override;
  int Read(uint8_t* buffer, int max) override;
  bool Write(const uint8_t* data, int count) override;
  bool WaitReadable(int ms) override;
  bool SetLines(bool, bool) override { return linesOk; }
  bool Failed() override { return failed; }
  std::string FailureText() override { return failed ? "No such device" : ""; }

  bool linesOk = true;
  bool failed = false;
  std::string written;  // every byte sent to the board

 private:
  FakePico& board_;
  long long& clock_;
  std::string pending_;
};

// The board on a pseudo-terminal, served by a thread: run_program opens the
// slave's path as its serial port. Paced at the given baud rate when > 0 (a
// byte takes 10 bit times each way).
class PtyPico {
 public:
  explicit PtyPico(FakePico& board, int baud = 0);
  ~PtyPico();
  bool ok() const { return master_ >= 0; }
  const std::string& path() const { return path_; }
  // Ends the board's side, as an unplugged board would.
  void Unplug();

 private:
  void Serve();
  FakePico& board_;
  int baud_;
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  struct Thread;
  std::unique_ptr<Thread> thread_;
};
