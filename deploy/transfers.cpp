// XMODEM and AUTOSAVE transfers over the deploy link.
#include "deploy/transfers.h"

#include <algorithm>
#include <cctype>

#include "deploy/deploy_sequence.h"
#include "deploy/pico_link.h"

namespace {
// Moves a program into the Pico as numbered XMODEM blocks or as typed AUTOSAVE lines. XmodemToPico
// turns the text into padded data, lets the Pico choose checksum or CRC mode, sends one block at a
// time, repeating it after a NAK or silence, and closes with EOT. AutosaveToPico sends the lines
// at a set pace and ends with Ctrl+Z. Both empty PicoRxText before the closing exchange and then
// search it for ERROR, and both stop on DeployCancel or DeployPortFailed.
constexpr uint8_t kSoh = 1, kEot = 4, kAck = 6, kNak = 21, kCan = 24;
constexpr int kBlock = 128;
constexpr int kMaxSends = 10;

bool SaysError(const std::string& received) {
  // Escape codes go first, as one in the middle of the word would hide it from the search.
  std::string clean = StripTerminalCodes(received);
  std::transform(clean.begin(), clean.end(), clean.begin(), [](char c) { return std::toupper(static_cast<unsigned char>(c)); });
  return clean.find("ERROR") != std::string::npos;
}

bool WritePacket(const std::vector<uint8_t>& bytes) {
  if (!DeploySerial || DeployPortFailed) return false;
  return DeploySerial->Write(bytes.data(), static_cast<int>(bytes.size()));
}

// Waits for "C" or NAK after the echoed command line; 0 when none came.
int AwaitRequest() {
  const long long start = DeployNow();
  // The echo of XMODEM RECEIVE itself contains a C, so C and NAK count only after the LF that ends
  // it.
  bool echoEnded = false;
  std::string echo;
  int request = 0;
  while (!DeployCancel && !DeployPortFailed && DeployNow() - start <= 15000) {
    int b = ReadPicoByte(200);
    if (b < 0) continue;
    if (b == '\n') {
      echoEnded = true;
    } else if (echoEnded && (b == kNak || b == 'C')) {
      request = b;
      break;
    } else if (b != '\r') {
      echo += static_cast<char>(b);
    }
  }
  // ReadPicoByte logs nothing, so the echo gathered here is logged by hand.
  if (!echo.empty()) WriteDeployLog("RX: " + LogVisible(echo, false));
  return request;
}

void Abandon() {
  static const uint8_t cans[3] = {kCan, kCan, kCan};
  if (DeploySerial && !DeployPortFailed) DeploySerial->Write(cans, 3);
  WriteDeployLog("TX: <18><18><18> (CAN: XMODEM abandoned)");
}

// Sends one block until it is acknowledged; false when the transfer ends.
bool SendBlock(const std::vector<uint8_t>& packet, size_t n) {
  const std::string number = std::to_string(n);
  for (int failures = 0;;) {
    if (!WritePacket(packet)) {
      WriteDeployLog("Block " + number + ": the port took the block not");
      return false;
    }
    const long long sent = DeployNow();
    int answer = -1;
    while (!DeployCancel && !DeployPortFailed && DeployNow() - sent <= 10000) {
      int b = ReadPicoByte(500);
      if (b == kAck || b == kNak || b == kCan) {
        answer = b;
        break;
      }
    }
    if (answer == kAck) return true;
    // A NAK, a CAN, silence and a failed port all count; NAK and silence lead to a resend until
    // the tenth failure, when Abandon ends the transfer.
    ++failures;
    if (answer == kNak) WriteDeployLog("Block " + number + ": NAK, sending it again (" + std::to_string(failures) + ")");
    else if (answer == kCan) WriteDeployLog("Block " + number + ": the Pico cancelled (CAN)");
    else if (DeployCancel) WriteDeployLog("Block " + number + ": cancelled");
    else WriteDeployLog("Block " + number + ": no answer in 10 seconds (" + std::to_string(failures) + ")");
    if (answer == kCan || DeployCancel || DeployPortFailed || failures >= kMaxSends) {
      Abandon();
      return false;
    }
  }
}
}  // namespace

uint16_t Crc16Xmodem(const uint8_t* bytes, size_t count) {
  uint16_t crc = 0;
  for (size_t i = 0; i < count; ++i) {
    // The byte enters at the top, as the highest bit goes first. From 0, byte 0x01 gives 0x0100,
    // seven shifts make 0x8000, and the eighth drops the top bit and leaves 0x1021.
    crc ^= static_cast<uint16_t>(bytes[i]) << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
  }
  return crc;
}

std::vector<uint8_t> XmodemData(const std::string& text, size_t& byteCount) {
  std::vector<uint8_t> data;
  data.reserve(text.size() + text.size() / 8 + kBlock + 2);
  for (char c : text) {
    if (c == '\n') data.push_back('\r');
    data.push_back(static_cast<uint8_t>(c));
  }
  data.push_back('\r');
  data.push_back('\n');
  byteCount = data.size();
  // Rounds up to whole blocks: "A\nB" becomes 6 bytes and is padded to 128, while 126 characters
  // without an LF make exactly 128 and get no padding.
  data.resize((data.size() + kBlock - 1) / kBlock * kBlock, 0x1A);
  return data;
}

std::vector<uint8_t> XmodemPacket(const std::vector<uint8_t>& data, size_t block, bool crc) {
  std::vector<uint8_t> packet;
  packet.reserve(133);
  const uint8_t number = static_cast<uint8_t>(block & 0xFF);
  packet.push_back(kSoh);
  packet.push_back(number);
  // The complement lets the receiver check the number: block 257 is sent as 1 and 254.
  packet.push_back(static_cast<uint8_t>(255 - number));
  // block must lie between 1 and data.size() / 128, with data padded by XmodemData, or this reads
  // past the end.
  const uint8_t* bytes = data.data() + (block - 1) * kBlock;
  packet.insert(packet.end(), bytes, bytes + kBlock);
  if (crc) {
    uint16_t sum = Crc16Xmodem(bytes, kBlock);
    packet.push_back(static_cast<uint8_t>(sum >> 8));
    packet.push_back(static_cast<uint8_t>(sum & 0xFF));
  } else {
    unsigned sum = 0;
    for (int i = 0; i < kBlock; ++i) sum += bytes[i];
    packet.push_back(static_cast<uint8_t>(sum & 0xFF));
  }
  return packet;
}

bool XmodemToPico(const std::string& text) {
  size_t byteCount = 0;
  const std::vector<uint8_t> data = XmodemData(text, byteCount);
  const size_t blocks = data.size() / kBlock;
  PicoRxText.clear();
  DeploySendLine("XMODEM RECEIVE\r");
  WriteDeployLog("Waiting for the Pico to ask for the first block (NAK = checksum, C = CRC) ...");
  const int request = AwaitRequest();
  if (request == 0) {
    WriteDeployLog("No NAK or C from the Pico in 15 seconds: XMODEM didn't start");
    return false;
  }
  const bool crc = request == 'C';
  WriteDeployLog(std::string(crc ? "RX: C - CRC mode, " : "RX: <15> NAK - checksum mode, ") + std::to_string(blocks) +
                 " block(s) of 128 bytes (" + std::to_string(byteCount) + " bytes)");
  // Further requests the Pico sent meanwhile are dropped, unlogged.
  for (const long long pause = DeployNow(); DeployNow() - pause < 20 && !DeployCancel;)
    if (ReadPicoByte(static_cast<int>(20 - (DeployNow() - pause))) < 0) break;
  // A leftover NAK would be taken for the answer to the first block and cause a needless resend.
  while (DeploySerial && !DeployPortFailed && DeploySerial->Available() > 0) {
    uint8_t scrap[256];
    if (DeploySerial->Read(scrap, sizeof scrap) <= 0) break;
  }
  PicoRxText.clear();
  for (size_t n = 1; n <= blocks; ++n) {
    if (!SendBlock(XmodemPacket(data, n, crc), n)) return false;
    SetDeployStepStatus(3, "XMODEM block " + std::to_string(n) + " of " + std::to_string(blocks));
  }
  WriteDeployLog("TX: " + std::to_string(blocks) + " block(s), all ACKed");
  bool acked = false;
  for (int attempt = 0; attempt < 5 && !acked && !DeployCancel && !DeployPortFailed; ++attempt) {
    static const uint8_t eot = kEot;
    WritePacket({eot});
    WriteDeployLog("TX: <04> EOT");
    int answer = ReadPicoByte(5000);
    if (answer == kAck) {
      WriteDeployLog("RX: <06> ACK");
      acked = true;
    } else {
      WriteDeployLog("RX: " + std::to_string(answer) + " (expected ACK)");
    }
  }
  PicoRxText.clear();
  // Waits so that the Pico's closing message is in PicoRxText for SaysError; its own result is not
  // used.
  WaitForPicoPrompt(5000);
  return acked && !SaysError(PicoRxText);
}

bool AutosaveToPico(const std::string& text) {
  // A final LF counts as one more, empty line: "A\nB\n" gives 3.
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  PicoRxText.clear();
  DeploySendLine("AUTOSAVE\r");
  WaitWithEvents(400);
  if (SaysError(PicoRxText) || DeployPortFailed) return false;
  size_t start = 0;
  for (size_t i = 1; i <= lines; ++i) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    DeploySendLine(text.substr(start, end - start) + "\r");
    start = end + 1;
    // The pause keeps reading the port, so echoes are taken in and Cancel is seen between lines; a
    // negative delay counts as 0.
    WaitWithEvents(DeployLineDelay > 0 ? DeployLineDelay : 0);
    if (DeployCancel) {
      DeploySendLine("\x03");
      return false;
    }
    if (DeployPortFailed) return false;
    if (i % 10 == 0) SetDeployStepStatus(3, "AUTOSAVE line " + std::to_string(i) + " of " + std::to_string(lines));
  }
  // By now the text holds the echoed program, where a statement such as ON ERROR SKIP would look
  // like a failure.
  PicoRxText.clear();
  DeploySendLine("\x1A", "<1A> (Ctrl+Z: end of AUTOSAVE)");
  if (!WaitForPicoPrompt(8000)) return false;
  return !SaysError(PicoRxText);
}
