// The byte stream to a real Pico. The application opens the serial port
// through the platform layer; the tests put a scripted board behind it. The
// link, the transfers and the deploy steps only ever see this interface.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BytePort {
 public:
  virtual ~BytePort() = default;
  // Bytes waiting to be read (0 when none or when the port has failed).
  virtual int Available() = 0;
  // Reads at most max waiting bytes without waiting; the number read.
  virtual int Read(uint8_t* buffer, int max) = 0;
  // Writes all bytes; false when the port took them not (it failed).
  virtual bool Write(const uint8_t* data, int count) = 0;
  // Blocks at most ms milliseconds until a byte waits; true when one does.
  // The only way the link sleeps while a port is open, so it wakes at once
  // when the board answers and never spins.
  virtual bool WaitReadable(int ms) = 0;
  // DTR and RTS; false when the device refuses the lines (a pseudo-terminal).
  virtual bool SetLines(bool dtr, bool rts) = 0;
  // True once the port broke while open (the board was unplugged).
  virtual bool Failed() = 0;
  // The system's words for the fault, for the console.
  virtual std::string FailureText() = 0;
};

// One serial device the system lists.
struct SerialPortEntry {
  std::string name;  // the device path, as it is opened ("/dev/ttyACM0")
  bool pico = false; // its USB vendor id is the Raspberry Pi one
};

// Filled by whoever owns the serial ports (the platform layer's wrapper);
// unset, no port opens and none is listed.
struct SerialPortService {
  // Opens the named device at the link's settings (115200 8N1, no handshake,
  // 8 KiB buffers); nullptr with the reason in error.
  std::unique_ptr<BytePort> (*open)(const std::string& name, std::string& error) = nullptr;
  std::vector<SerialPortEntry> (*list)() = nullptr;
};
extern SerialPortService SerialPorts;

std::unique_ptr<BytePort> OpenPicoPort(const std::string& name, std::string& error);

// The ports for the port list: USB serial devices (ttyACM, ttyUSB) and any
// with a Pico's vendor id, ordered by kind then number (ttyACM2 before
// ttyACM10).
std::vector<SerialPortEntry> SortedSerialPorts(std::vector<SerialPortEntry> ports);
// The port list's text for an entry: the name, and "  (Pico)" for a Pico.
std::string PortListText(const SerialPortEntry& entry);
// The port name in what the user chose or typed: trimmed, the "  (Pico)"
// mark dropped, the case kept.
std::string PortNameFromChoice(const std::string& choice);
