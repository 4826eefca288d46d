// The monitor's terminal decoder.
#include "deploy/console_decoder.h"

namespace {
// Escape parameters beyond this are not a sequence the Pico sends: the rest
// is dropped, so a stream without a final byte cannot grow them without end.
constexpr size_t kMaxEscParams = 32;
// A line without a line feed is kept to this length; the console shows no more.
constexpr size_t kMaxLine = 65536;
}  // namespace

Text BytesToText(const std::string& bytes) {
  Text out;
  out.reserve(bytes.size());
  for (char c : bytes) out += static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

void MonitorDecoder::Reset() {
  line_.clear();
  lineShown_ = false;
  crPending_ = false;
  escState_ = 0;
  escParams_.clear();
}

void MonitorDecoder::ShowRealPicoOutput(const std::string& text) {
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (escState_ == 1) {
      if (c == '[') {
        escState_ = 2;
        escParams_.clear();
      } else {
        escState_ = 0;
      }
      continue;
    }
    if (escState_ == 2) {
      if (c >= 64 && c <= 126) {
        escState_ = 0;
        if (c == 'J' && escParams_ == "2") {
          console_.ClearOutput();
          lineShown_ = false;
          line_.clear();
        }
      } else if (escParams_.size() < kMaxEscParams) {
        escParams_ += ch;
      }
      continue;
    }
    switch (c) {
      case 7:
        break;
      case 8:
      case 127:
        if (!line_.empty()) line_.pop_back();
        break;
      case 10:
        FlushPicoLine();
        crPending_ = false;
        break;
      case 13:
        crPending_ = true;
        break;
      case 27:
        escState_ = 1;
        break;
      default:
        if (crPending_) {
          line_.clear();
          crPending_ = false;
        }
        if (line_.size() >= kMaxLine) break;
        if (c == 9) line_.append(8 - line_.size() % 8, ' ');
        else if (c >= 32) line_ += ch;
        break;
    }
  }
  ShowPartialPicoLine();
}

void MonitorDecoder::ShowPartialPicoLine() {
  if (lineShown_) {
    console_.ReplaceLastLine(BytesToText(line_));
  } else if (!line_.empty()) {
    console_.AddLine(BytesToText(line_));
    lineShown_ = true;
  }
}

void MonitorDecoder::FlushPicoLine() {
  if (lineShown_) {
    console_.ReplaceLastLine(BytesToText(line_));
    console_.ShowOutputStatus(u"Real Pico: " + BytesToText(line_));
  } else {
    console_.AddLine(BytesToText(line_));
  }
  lineShown_ = false;
  line_.clear();
}
