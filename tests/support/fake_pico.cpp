/*
 * Simulates a BASIC board at its serial console, and two ways to reach it. FakePico takes input
 * byte by byte, lets its mode choose the handler, and collects replies until TakeOutput fetches
 * them; XMODEM and AUTOSAVE uploads both end in StoreProgram, whose lines LIST ALL shows again.
 * ScriptedPort calls the board directly and keeps a clock of its own, while PtyPico serves it from
 * a thread behind a pseudo-terminal at the pace of a real line. Public switches make the board
 * misbehave on request.
 */
#include "support/fake_pico.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>

#include "deploy/transfers.h"

namespace {
constexpr uint8_t kSoh = 1, kEot = 4, kAck = 6, kNak = 21, kCan = 24;

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return std::toupper(static_cast<unsigned char>(c)); });
  return s;
}
}  // namespace

// The mode is looked up again for each byte, so one buffer may hold a command and the data that
// follows it. A silent board still counts what it gets. A running program ignores input other than
// Ctrl-C (3).
void FakePico::Receive(const uint8_t* data, size_t count) {
  bytesIn += count;
  if (silent) return;
  for (size_t i = 0; i < count; ++i) {
    switch (mode_) {
      case Mode::Command: CommandByte(data[i]); break;
      case Mode::Xmodem: XmodemByte(data[i]); break;
      case Mode::Autosave: AutosaveByte(data[i]); break;
      case Mode::Running:
        if (data[i] == 3) {
          running = false;
          mode_ = Mode::Command;
          output_ += "\r\n";
          Prompt();
        }
        break;
    }
  }
}

std::string FakePico::TakeOutput() {
  std::string out;
  out.swap(output_);
  // Output counts as sent when it is taken, not when the board produces it.
  bytesOut += out.size();
  return out;
}

void FakePico::CommandByte(uint8_t c) {
  if (c == 3) {
    line_.clear();
  } else if (c == '\r') {
    output_ += "\r\n";
    std::string line;
    // Emptied before Execute, so the next command starts on a clean line whatever mode this one
    // leaves behind.
    line.swap(line_);
    Execute(line);
  } else if (c == 8 || c == 127) {
    if (!line_.empty()) {
      line_.pop_back();
      output_ += "\b \b";
    }
  } else if (c >= 32 && c < 127) {
    line_ += static_cast<char>(c);
    output_ += static_cast<char>(c);
  }
}

void FakePico::Execute(const std::string& line) {
  const std::string command = Upper(line);
  // Kept as typed; only the matching below ignores case. Branches that change the mode return
  // early, because the prompt must wait until that mode ends.
  if (!command.empty()) commands.push_back(line);
  if (command.empty()) {
  } else if (command == "PRINT MM.DEVICE$") {
    output_ += device + "\r\n";
  } else if (command == "PRINT MM.VER") {
    output_ += version + "\r\n";
  } else if (command == "XMODEM RECEIVE") {
    mode_ = Mode::Xmodem;
    expected_ = 1;
    naksGiven_ = 0;
    received_.clear();
    packet_.clear();
    crcMode_ = !checksumRequest;
    // The receiver opens an XMODEM transfer: 'C' asks for CRC packets, NAK for the older one-byte
    // checksum.
    if (!noRequest) output_ += static_cast<char>(checksumRequest ? kNak : 'C');
    return;
  } else if (command == "AUTOSAVE") {
    if (refuseAutosave) {
      output_ += "Error : Not allowed here\r\n";
    } else {
      mode_ = Mode::Autosave;
      received_.clear();
      return;
    }
  } else if (command == "LIST ALL") {
    if (listError) {
      output_ += "Error : Nothing to list\r\n";
    } else {
      for (size_t i = 0; i < program.size(); ++i) {
        std::string shown = program[i];
        // corruptLine counts from 1. Only the listing changes; the stored program stays intact.
        if (static_cast<int>(i) + 1 == corruptLine) shown = "PRINT \"changed\"";
        if (listLowerCase) {
          std::transform(shown.begin(), shown.end(), shown.begin(),
                         [](char ch) { return std::tolower(static_cast<unsigned char>(ch)); });
          if (shown.rfind("print", 0) == 0) shown = "?" + shown.substr(5);
        }
        if (listWidth > 0) {
          // The test for at == 0 lets an empty line still give one line break. With width 4, a
          // line of 10 characters is split at 0, 4 and 8.
          for (size_t at = 0; at < shown.size() || at == 0; at += listWidth) output_ += shown.substr(at, listWidth) + "\r\n";
        } else {
          output_ += shown + "\r\n";
        }
      }
    }
  } else if (command.rfind("FLASH OVERWRITE ", 0) == 0) {
    if (flashAnswer.empty()) flashSlot = std::atoi(command.c_str() + 16);
    else output_ += flashAnswer + "\r\n";
  } else if (command == "DRIVE \"A:\"") {
  } else if (command.rfind("SAVE \"", 0) == 0) {
    // Cuts the 6 characters before the name and the closing quote: SAVE "a.bas" is 12 long, which
    // leaves 12 - 7 = 5. It reads line, not command, to keep the name's case.
    savedName = line.substr(6, line.size() > 7 ? line.size() - 7 : 0);
  } else if (command == "RUN") {
    running = true;
    mode_ = Mode::Running;
    output_ += runOutput + "\r\n";
    return;
  } else {
    output_ += "Error : Unknown command\r\n";
  }
  Prompt();
}

void FakePico::XmodemByte(uint8_t c) {
  // EOT, CAN and SOH have their meaning only between packets; inside one the same values are plain
  // data.
  if (packet_.empty()) {
    if (c == kEot) {
      if (ignoreEot) return;
      output_ += static_cast<char>(kAck);
      StoreProgram(received_);
      mode_ = Mode::Command;
      output_ += "\r\n";
      Prompt();
      return;
    }
    if (c == kCan) {
      if (++cansReceived >= 2) {
        mode_ = Mode::Command;
        output_ += "\r\n";
        Prompt();
      }
      return;
    }
    if (c != kSoh) return;
  }
  packet_.push_back(c);
  // Three header bytes and 128 of data, then two CRC bytes or one checksum byte.
  const size_t size = crcMode_ ? 133 : 132;
  if (packet_.size() < size) return;
  ++packets;
  crcPackets = crcMode_;
  const uint8_t* data = packet_.data() + 3;
  // The third byte is the complement of the block number: block 1 comes with 254.
  bool good = packet_[2] == static_cast<uint8_t>(255 - packet_[1]);
  if (crcMode_) {
    uint16_t crc = Crc16Xmodem(data, 128);
    good = good && packet_[131] == (crc >> 8) && packet_[132] == (crc & 0xFF);
  } else {
    unsigned sum = 0;
    for (int i = 0; i < 128; ++i) sum += data[i];
    good = good && packet_[131] == (sum & 0xFF);
  }
  const uint8_t number = packet_[1];
  packet_.clear();
  if (cancelAtBlock == expected_) {
    output_ += std::string(2, static_cast<char>(kCan));
    mode_ = Mode::Command;
    return;
  }
  // Refuses a good block nakTimes times: with 2, the third copy is accepted.
  if (good && nakBlock == expected_ && naksGiven_ < nakTimes) {
    ++naksGiven_;
    good = false;
  }
  if (!good) {
    output_ += static_cast<char>(kNak);
  } else if (number == static_cast<uint8_t>(expected_ & 0xFF)) {
    received_.append(reinterpret_cast<const char*>(data), 128);
    ++expected_;
    output_ += static_cast<char>(kAck);
  } else if (number == static_cast<uint8_t>((expected_ - 1) & 0xFF)) {
    // The sender repeats a block when it missed the ACK; storing it again would double 128 bytes
    // of the program.
    output_ += static_cast<char>(kAck);  // a resent block it already has
  } else {
    output_ += std::string(2, static_cast<char>(kCan));
    mode_ = Mode::Command;
  }
}

// Ctrl-Z (26) stores the text, while Ctrl-C (3) drops it and leaves the old program in place.
void FakePico::AutosaveByte(uint8_t c) {
  if (c == 26) {
    StoreProgram(received_);
    mode_ = Mode::Command;
    output_ += "\r\n";
    Prompt();
  } else if (c == 3) {
    mode_ = Mode::Command;
    output_ += "\r\n";
    Prompt();
  } else if (c == '\r') {
    received_ += "\r\n";
    output_ += "\r\n";
  } else {
    received_ += static_cast<char>(c);
    output_ += static_cast<char>(c);
  }
}

void FakePico::StoreProgram(const std::string& text) {
  // XMODEM fills its last block up to 128 bytes, commonly with 0x1A, which must not become program
  // text.
  std::string body = text;
  while (!body.empty() && body.back() == 0x1A) body.pop_back();
  program.clear();
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    program.push_back(line);
    // A line break at the very end adds no empty line, as the loop stops once start reaches the
    // size.
    start = end + 1;
  }
}

int ScriptedPort::Available() {
  if (failed) return 0;
  pending_ += board_.TakeOutput();
  return static_cast<int>(pending_.size());
}

int ScriptedPort::Read(uint8_t* buffer, int max) {
  Available();
  int n = std::min<int>(max, static_cast<int>(pending_.size()));
  std::copy(pending_.begin(), pending_.begin() + n, buffer);
  pending_.erase(0, n);
  return n;
}

bool ScriptedPort::Write(const uint8_t* data, int count) {
  if (failed) return false;
  written.append(reinterpret_cast<const char*>(data), count);
  // The board answers within this call, so its reply is there for the next Available.
  board_.Receive(data, count);
  return true;
}

bool ScriptedPort::WaitReadable(int ms) {
  if (Available() > 0) return true;
  // Nothing sleeps: the wait passes only on the port's own clock, so timeouts run out at once in
  // real time.
  clock_ += ms;
  return false;
}

struct PtyPico::Thread {
  std::thread worker;
  std::atomic<bool> stop{false};
};

PtyPico::PtyPico(FakePico& board, int baud) : board_(board), baud_(baud) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    if (master_ >= 0) close(master_);
    master_ = -1;
    return;
  }
  path_ = ptsname(master_);
  // Held open so the line stays up between the driver's opens, and raw so
  // nothing is echoed or translated before the driver sets it up itself.
  slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
  termios raw{};
  if (slave_ >= 0 && tcgetattr(slave_, &raw) == 0) {
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
  }
  // thread_ has to be set before the worker starts, since Serve reads its stop flag straight away.
  thread_ = std::make_unique<Thread>();
  thread_->worker = std::thread([this] { Serve(); });
}

PtyPico::~PtyPico() {
  if (thread_) {
    // The worker is joined before the descriptors close, because Serve still polls and writes
    // master_.
    thread_->stop = true;
    if (thread_->worker.joinable()) thread_->worker.join();
  }
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

void PtyPico::Unplug() {
  if (thread_) {
    thread_->stop = true;
    if (thread_->worker.joinable()) thread_->worker.join();
  }
  if (slave_ >= 0) close(slave_);
  // With -1 here and the thread already joined, the destructor finds nothing left to close or
  // join.
  slave_ = -1;
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void PtyPico::Serve() {
  using clock = std::chrono::steady_clock;
  // The time the line is busy until: bytes go no faster than the baud rate.
  clock::time_point lineFree = clock::now();
  auto byteTime = [this](size_t n) {
    // A byte takes 10 bits on the line with its start and stop bits: 1152 bytes at 115200 baud
    // last 100 ms. A baud of 0 or less means no delay.
    return std::chrono::microseconds(baud_ > 0 ? static_cast<long long>(n) * 10'000'000 / baud_ : 0);
  };
  while (!thread_->stop) {
    pollfd p{master_, POLLIN, 0};
    // The 20 ms limit lets the loop notice stop and send board output when no input comes.
    int ready = poll(&p, 1, 20);
    if (ready > 0 && (p.revents & POLLIN)) {
      uint8_t buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        // Starting from now if the line was idle keeps unused time from being saved up for a later
        // burst.
        lineFree = std::max(lineFree, clock::now()) + byteTime(static_cast<size_t>(n));
        std::this_thread::sleep_until(lineFree);
        board_.Receive(buffer, static_cast<size_t>(n));
      }
    } else if (ready > 0) {
      // poll returns at once while the other side is hung up, so without this pause the loop would
      // spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // no reader on the other side yet
    }
    std::string out = board_.TakeOutput();
    if (!out.empty()) {
      lineFree = std::max(lineFree, clock::now()) + byteTime(out.size());
      std::this_thread::sleep_until(lineFree);
      ssize_t done = 0;
      while (done < static_cast<ssize_t>(out.size())) {
        // write may take only part of the data; the loop sends the rest and gives up on an error.
        ssize_t w = write(master_, out.data() + done, out.size() - done);
        if (w <= 0) break;
        done += w;
      }
    }
  }
}
