// Serial port service hooks and the port list's order.
#include "deploy/byte_port.h"

#include <algorithm>
#include <cctype>

// Opens serial ports through a replaceable table of hooks, and prepares the port list: entries are
// filtered and sorted, shown with a mark for a Pico, and the chosen text is turned back into the
// name to open. The hooks start null, so opening fails with a message until they are filled.
SerialPortService SerialPorts;

namespace {
const char kPicoMark[] = "  (Pico)";  // after the name in the port list

// The base name's kind and number: "ttyACM" and 10 for "/dev/ttyACM10".
void SplitPortName(const std::string& name, std::string& kind, long& number) {
  std::string base = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
  size_t digits = base.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(base[digits - 1]))) --digits;
  kind = base.substr(0, digits);
  // At most nine digits are kept, so std::stol cannot overflow even a 32-bit long; a name without
  // digits gets -1 and sorts before number 0.
  std::string tail = base.substr(digits, 9);
  number = tail.empty() ? -1 : std::stol(tail);
}
}  // namespace

std::unique_ptr<BytePort> OpenPicoPort(const std::string& name, std::string& error) {
  if (!SerialPorts.open) {
    error = "serial ports are not available";
    return nullptr;
  }
  return SerialPorts.open(name, error);
}

std::vector<SerialPortEntry> SortedSerialPorts(std::vector<SerialPortEntry> ports) {
  std::erase_if(ports, [](const SerialPortEntry& p) {
    return !p.pico && p.name.find("ttyACM") == std::string::npos && p.name.find("ttyUSB") == std::string::npos;
  });
  std::sort(ports.begin(), ports.end(), [](const SerialPortEntry& a, const SerialPortEntry& b) {
    std::string ka, kb;
    long na, nb;
    SplitPortName(a.name, ka, na);
    SplitPortName(b.name, kb, nb);
    if (ka != kb) return ka < kb;
    if (na != nb) return na < nb;
    // Kind and number can tie, as for ttyUSB1 and ttyUSB01; the full name then settles the order.
    return a.name < b.name;
  });
  return ports;
}

std::string PortListText(const SerialPortEntry& entry) { return entry.pico ? entry.name + kPicoMark : entry.name; }

std::string PortNameFromChoice(const std::string& choice) {
  auto trim = [](const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
  };
  std::string name = trim(choice);
  // "/dev/ttyACM0  (Pico)" loses its last 6 characters, and the second trim removes the two blanks
  // left.
  if (name.ends_with("(Pico)")) name = trim(name.substr(0, name.size() - 6));
  return name;
}
