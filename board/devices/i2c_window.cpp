// The I2C Devices window (the devices on the bus, their registers and the
// bus log) and the I2C master window that plays the bus master for a
// program that is an I2C slave. One handler per window.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/devices/i2c_bus.h"
#include "board/devices/i2c_slave.h"
#include "board/devices/i2c_window.h"
#include "board/services.h"
#include "interp/expressions/datetime.h"
#include "ide/ids.h"
#include "ide/ini_file.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/tool_windows/kit.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "platform/platform.h"


namespace {
// Pop-up menu items of "Add" (made with the window's pop-up menu).
constexpr int kAddFirstItem = 206;  // DS3231, LM75, PCF8574, EEPROM, generic
constexpr int kRefreshTimer = 519;  // the 300 ms refresh of the shown window
constexpr int kRefreshMs = 300;
// The master window's controls.
constexpr int kMasterInfo = 700;
constexpr int kMasterBytesField = 701;
constexpr int kMasterWriteButton = 702;
constexpr int kMasterCountField = 703;
constexpr int kMasterReadButton = 704;
constexpr int kMasterLog = 705;

// Index into I2cDevices of the device shown in the panel, or -1 for none. Removing devices can
// leave it past the end until RefreshI2cDeviceList corrects it, so read it through Selected.
int selectedDevice = -1;
// The value last shown in each row of the register list, by register number. The timed refresh
// compares against it and rewrites just the rows that differ.
std::vector<int64_t> registerShadow;

std::string Utf8(const Text& t) { return TextToUtf8(t); }

// digits is a minimum width, not a limit: a negative value prints as 16 digits. HexByte masks its
// argument for that reason.
std::string Hex(int64_t v, int digits) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%0*llX", digits, static_cast<unsigned long long>(v));
  return buffer;
}
std::string HexByte(int64_t v) { return "&H" + Hex(v & 255, 2); }

std::string Binary(int64_t v, int bits) {
  std::string s;
  for (int i = bits - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
  return s;
}

// "&H" and hex digits, decimal and binary: the three value columns.
std::string ValueColumns(int64_t v, int bits) {
  // Line breaks separate the list's columns, and each hex digit covers four bits. The 16-bit value
  // 5760 gives "&H1680", "5760" and "0001011010000000".
  return "&H" + Hex(v, bits / 4) + "\n" + std::to_string(v) + "\n" + Binary(v, bits);
}

std::string RegisterName(const I2cDevice& d, int r) {
  static const char* const kDs3231[] = {"Seconds", "Minutes", "Hours", "Day of week", "Date", "Month", "Year",
                                        "Alarm 1 seconds", "Alarm 1 minutes", "Alarm 1 hours", "Alarm 1 day",
                                        "Alarm 2 minutes", "Alarm 2 hours", "Alarm 2 day", "Control", "Status",
                                        "Aging offset", "Temperature MSB", "Temperature LSB"};
  static const char* const kLm75[] = {"Temperature", "Configuration", "Hysteresis (Thyst)",
                                      "Over-temperature (Tos)"};
  static const char* const kPcf[] = {"Input pins (from outside)", "Outputs (written by the Pico)",
                                     "Read value (inputs AND outputs)"};
  // Each table lookup is bounded, so a register number past the end of its table gets an empty
  // name instead of reading beyond it.
  switch (d.Kind) {
    case kI2cDs3231: return HexByte(r) + "  " + (r < 19 ? kDs3231[r] : "");
    case kI2cLm75: return std::to_string(r) + "  " + (r < 4 ? kLm75[r] : "");
    case kI2cPcf8574: return r < 3 ? kPcf[r] : "";
    case kI2cEeprom: return "Byte &H" + Hex(r, 3);
    default: return "Register " + HexByte(r);
  }
}

// A typed number: &H or 0X hex, $ hex, &B binary, else decimal (or hex
// when that is the default); digits as far as they go, none give 0.
int64_t ParseTypedNumber(std::string text, bool hexDefault) {
  size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
  text = a == std::string::npos ? "" : text.substr(a, b - a + 1);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The default matters for bare digits: "68" is 104 when hexDefault is set and 68 otherwise. A
  // prefix overrides it.
  int base = hexDefault ? 16 : 10;
  size_t i = 0;
  if (text.rfind("&H", 0) == 0 || text.rfind("0X", 0) == 0) base = 16, i = 2;
  else if (text.rfind("$", 0) == 0) base = 16, i = 1;
  else if (text.rfind("&B", 0) == 0) base = 2, i = 2;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // 99 stands for "not a digit"; being above each base, it ends the loop below. A minus sign
    // ends it too, so negative input gives 0.
    int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99);
    if (d >= base) break;
    // Once v reaches 2 to the power 40, further digits are read but ignored. The largest result
    // stays near 2 to the power 44, well inside 64 bits.
    if (v < (int64_t(1) << 40)) v = v * base + d;
  }
  return v;
}

// The pointer refers to a place in the table, not to a lasting device: removing a device moves
// later ones down, so fetch it anew for each action.
I2cDevice* Selected() {
  return selectedDevice >= 0 && selectedDevice < I2cDeviceCount ? &I2cDevices[selectedDevice] : nullptr;
}

void Message(const std::string& text) { ShowMessageBox("Vantrel", text, 0); }

void HideDeviceControls() {
  // Relies on the ids from kI2cTempLabel to kI2cSetClockButton being consecutive. An id inserted
  // between them is hidden here as well.
  for (int id = kI2cTempLabel; id <= kI2cSetClockButton; ++id) plat::HideControl(id, true);
  for (int n = 0; n < kI2cPinBoxCount; ++n) plat::HideControl(kI2cPinBox0 + n, true);
  plat::HideControl(kI2cPinsText, true);
  plat::HideControl(kI2cEraseButton, true);
}

// Rebuilds the panel for the selected device: hides the controls that depend on the kind, refills
// the register list and its shadow together, then shows what this kind uses. ShowI2cDeviceDetails
// does the cheaper update of an unchanged selection.
void ShowI2cDevicePanel() {
  if (!plat::IsWindow(kI2cDevicesWindow)) return;
  HideDeviceControls();
  // Redrawing is off while up to 4096 rows are added. Each way out below must turn it on again,
  // including the early return without a device.
  plat::SetControlRedraw(kI2cRegisterList, false);
  plat::ClearControlItems(kI2cRegisterList);
  registerShadow.clear();
  I2cDevice* d = Selected();
  if (d == nullptr) {
    plat::SetControlRedraw(kI2cRegisterList, true);
    plat::SetControlText(kI2cPanelCaption, "No device selected: use Add to put one on the bus");
    return;
  }
  // The clock registers follow the running time, so they are brought up to date before being read.
  if (d->Kind == kI2cDs3231) UpdateRtcRegisters(*d);
  const int size = I2cDeviceSize(*d);
  registerShadow.resize(static_cast<size_t>(size));
  for (int r = 0; r < size; ++r) {
    const int64_t v = I2cReadRegister(*d, r);
    registerShadow[static_cast<size_t>(r)] = v;
    plat::AddControlItem(kI2cRegisterList, -1, RegisterName(*d, r) + "\n" + ValueColumns(v, RegisterWidthBits(*d, r)));
  }
  plat::SetControlRedraw(kI2cRegisterList, true);
  if (d->Kind == kI2cDs3231 || d->Kind == kI2cLm75) {
    for (int id : {kI2cTempLabel, kI2cTempField, kI2cTempSetButton}) plat::HideControl(id, false);
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", d->Temperature);
    plat::SetControlText(kI2cTempField, t);
  }
  if (d->Kind == kI2cDs3231) {
    plat::HideControl(kI2cClockText, false);
    plat::HideControl(kI2cSetClockButton, false);
  }
  if (d->Kind == kI2cPcf8574) {
    for (int n = 0; n < kI2cPinBoxCount; ++n) {
      plat::HideControl(kI2cPinBox0 + n, false);
      plat::SetControlState(kI2cPinBox0 + n, (d->PcfInputs >> n) & 1);
    }
    plat::HideControl(kI2cPinsText, false);
  }
  if (d->Kind == kI2cEeprom) plat::HideControl(kI2cEraseButton, false);
  // The shadow already matches the rows, but the caption and the pin text are still those of the
  // previous device. Setting the flag makes the next timer refresh write them.
  I2cDevicesChanged = true;
}

void RefreshI2cDeviceList() {
  if (!plat::IsWindow(kI2cDevicesWindow)) return;
  plat::ClearControlItems(kI2cDeviceList);
  for (int i = 0; i < I2cDeviceCount; ++i)
    plat::AddControlItem(kI2cDeviceList, -1,
                         HexByte(I2cDevices[i].Address) + "\n" + Utf8(I2cDeviceTypeName(I2cDevices[i].Kind)));
  // After the last of three devices is removed, index 2 becomes 1; with no devices left it becomes
  // -1. The next line picks the first device when nothing was selected.
  if (selectedDevice >= I2cDeviceCount) selectedDevice = I2cDeviceCount - 1;
  if (selectedDevice < 0 && I2cDeviceCount > 0) selectedDevice = 0;
  if (selectedDevice >= 0) plat::SetControlState(kI2cDeviceList, selectedDevice);
  ShowI2cDevicePanel();
}

std::string ClockLine(const I2cDevice& d) {
  // The chip stores no time of its own here: its clock is the PC's local time plus an offset in
  // seconds, so an offset of 3600 shows one hour ahead.
  const DateFields f = FieldsFromDateNumber(PcLocalNow() + d.RtcOffset);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Clock: %02d/%02d/%04d  %02d:%02d:%02d", f.day, f.month, f.year, f.hour,
                f.minute, f.second);
  return buffer;
}

void ShowI2cDeviceDetails() {
  // Returning before the flag is cleared keeps changes made while the window is hidden; they
  // appear at the first refresh after it is shown.
  if (!IsWindowShown(kI2cDevicesWindow)) return;
  I2cDevice* d = Selected();
  if (d == nullptr) return;
  if (d->Kind == kI2cDs3231) {
    UpdateRtcRegisters(*d);
    plat::SetControlText(kI2cClockText, ClockLine(*d));
    // The clock advances without any bus transfer, so a DS3231 has its registers compared on each
    // timer tick.
    I2cDevicesChanged = true;
  }
  if (!I2cDevicesChanged) return;
  I2cDevicesChanged = false;
  // Rows exist just for registers that have a shadow entry, so the smaller count keeps both the
  // shadow and the list in range.
  const int size = std::min(I2cDeviceSize(*d), static_cast<int>(registerShadow.size()));
  for (int r = 0; r < size; ++r) {
    const int64_t v = I2cReadRegister(*d, r);
    if (v == registerShadow[static_cast<size_t>(r)]) continue;
    registerShadow[static_cast<size_t>(r)] = v;
    const int bits = RegisterWidthBits(*d, r);
    // Column 0 holds the register name, which does not change; columns 1 to 3 are the hex, decimal
    // and binary values made by ValueColumns.
    plat::SetControlItemText(kI2cRegisterList, r, "&H" + Hex(v, bits / 4), 1);
    plat::SetControlItemText(kI2cRegisterList, r, std::to_string(v), 2);
    plat::SetControlItemText(kI2cRegisterList, r, Binary(v, bits), 3);
  }
  std::string title = Utf8(I2cDeviceTypeName(d->Kind)) + " at " + HexByte(d->Address);
  char buffer[96];
  switch (d->Kind) {
    case kI2cLm75:
      std::snprintf(buffer, sizeof buffer, "   -   reading %.1f C", d->Temperature);
      title += buffer;
      break;
    case kI2cEeprom: title += "   -   address pointer &H" + Hex(d->Pointer, 3); break;
    case kI2cGeneric:
      title += "   -   " + std::to_string(d->RegisterCount) + " registers, pointer " + HexByte(d->Pointer);
      break;
    case kI2cDs3231: title += "   -   pointer " + HexByte(d->Pointer); break;
    default:
      // This is the PCF8574 branch. A pin reads 1 when both the outside input and the written
      // output are 1: inputs 11111111 with outputs 11110000 read as 11110000.
      plat::SetControlText(kI2cPinsText, "Outputs written by the Pico: " + Binary(d->PcfLatch, 8) +
                                             "     Pico reads: " + Binary(d->PcfInputs & d->PcfLatch, 8) +
                                             "   (P7 .. P0)");
      break;
  }
  plat::SetControlText(kI2cPanelCaption, title);
}

void AddI2cDevice(int kind) {
  // Both tables are indexed by I2cKind, which starts at 1, so entry 0 is filler. A new kind needs
  // an entry in each.
  static const int kAddress[] = {0, 0x68, 0x48, 0x20, 0x50, 0x40};
  static const int kSize[] = {0, 19, 4, 3, 4096, 16};
  if (I2cDeviceCount >= kI2cMaxDevices) {
    Message("The I2C bus already has " + std::to_string(I2cDeviceCount) + " devices.");
    return;
  }
  const std::string answer = plat::InputRequester("Add " + Utf8(I2cDeviceTypeName(kind)),
                                                  "I2C address in hex (08 to 77):", Hex(kAddress[kind], 2));
  // An empty answer ends the action; the device table is not touched until all answers have been
  // checked.
  if (answer.empty()) return;
  // Bare digits count as hex here, so the suggested "68" means address 104.
  const int64_t address = ParseTypedNumber(answer, true);
  if (address < 8 || address > 119) {
    Message("The address must be between &H08 and &H77.");
    return;
  }
  // Addresses must be unique, because transfers find their device by address alone.
  if (FindI2cDevice(static_cast<int>(address)) >= 0) {
    Message("There is already a device at " + HexByte(address) + ".");
    return;
  }
  int64_t size = kSize[kind];
  if (kind == kI2cGeneric) {
    const std::string registers = plat::InputRequester("Generic I2C device", "Number of registers (1 to 256):", "16");
    if (registers.empty()) return;
    size = ParseTypedNumber(registers, false);
  }
  // The size is limited before it is narrowed to int, so a huge typed number cannot wrap to a
  // small or negative one.
  InitI2cDevice(I2cDevices[I2cDeviceCount], kind, static_cast<int>(address),
                static_cast<int>(std::min<int64_t>(size, 4096)));
  // The new device fills the first free place, whose index becomes the selection, and then the
  // count grows.
  selectedDevice = I2cDeviceCount++;
  RefreshI2cDeviceList();
}

void RemoveI2cDevice() {
  if (Selected() == nullptr) return;
  // Closes the gap so that devices stay contiguous from index 0. Removing index 1 of four copies 2
  // to 1 and 3 to 2. The selection keeps its index and so moves to the device that followed; the
  // list refresh corrects it if there was none.
  for (int i = selectedDevice; i + 1 < I2cDeviceCount; ++i) I2cDevices[i] = I2cDevices[i + 1];
  --I2cDeviceCount;
  if (I2cDeviceCount == 0) selectedDevice = -1;
  RefreshI2cDeviceList();
}

void SetI2cDeviceTemperature() {
  I2cDevice* d = Selected();
  if (d == nullptr || (d->Kind != kI2cDs3231 && d->Kind != kI2cLm75)) return;
  std::string text = plat::GetControlText(kI2cTempField);
  // A decimal comma is accepted by turning it into the point that the number parser expects.
  for (char& c : text)
    if (c == ',') c = '.';
  double t = std::strtod(text.c_str(), nullptr);
  // Typed words such as "inf" or "nan" parse as numbers, so they are replaced by 0 before the
  // limits are applied. Text without a number also gives 0.
  if (!std::isfinite(t)) t = 0;
  t = std::min(125.0, std::max(-55.0, t));
  d->Temperature = t;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f", t);
  // Writes back the value actually used, so an entry of 200 turns into 125.00 in the field.
  plat::SetControlText(kI2cTempField, shown);
  I2cDevicesChanged = true;
  SetStatus(Utf8(I2cDeviceTypeName(d->Kind)) + " at " + HexByte(d->Address) + " now reads " + shown + " C");
}

void SetI2cRegisterFromWindow(int r) {
  I2cDevice* d = Selected();
  // The row comes straight from the list's selection, so a negative value, meaning no row, must be
  // turned away here.
  if (d == nullptr || r < 0 || r >= I2cDeviceSize(*d)) return;
  // Row 2 of a PCF8574 is worked out from the inputs and the outputs, so it has no value of its
  // own to set.
  if (d->Kind == kI2cPcf8574 && r == 2) return;
  // Ensures that the prompt offers the clock's present value, not the one from the last refresh.
  if (d->Kind == kI2cDs3231) UpdateRtcRegisters(*d);
  const int64_t v = I2cReadRegister(*d, r);
  const int w = RegisterWidthBits(*d, r);
  const std::string answer = plat::InputRequester(
      "Set register",
      RegisterName(*d, r) + " is &H" + Hex(v, w / 4) + " (" + std::to_string(v) + ").\n" +
          "New value (&H.. for hex, &B.. for binary, or decimal):",
      "&H" + Hex(v, w / 4));
  if (answer.empty()) return;
  // The suggested text carries &H, but bare digits typed in its place are read as decimal.
  I2cDeviceSetRegister(*d, r, ParseTypedNumber(answer, false));
  // The rebuild empties the list and loses its selection and scroll position, so the edited row is
  // selected and brought into view again.
  ShowI2cDevicePanel();
  plat::SetControlState(kI2cRegisterList, r);
  plat::EnsureItemVisible(kI2cRegisterList, r);
}

void LayoutI2cWindow() {
  if (!plat::IsWindow(kI2cDevicesWindow)) return;
  // The device list's column on the left keeps its fixed width of 236; the caption, registers and
  // log take up the change in width. The log also takes the remaining height, but at least 20 when
  // the window is shorter than 430.
  const int W = plat::WindowWidth(kI2cDevicesWindow), H = plat::WindowHeight(kI2cDevicesWindow);
  plat::ResizeControl(kI2cPanelCaption, 236, 8, W - 240, 18);
  plat::ResizeControl(kI2cPinsText, 236, 64, W - 240, 18);
  plat::ResizeControl(kI2cRegisterList, 236, 90, W - 240, 286);
  plat::ResizeControl(kI2cOnTopBox, W - 130, 384, 124, 22);
  plat::ResizeControl(kI2cBusLog, 0, 410, W, std::max(20, H - 410));
}

// The bus log keeps its last lines and shows the newest.
void AppendLogLine(int control, const Text& line) {
  if (!plat::IsControl(control)) return;
  // An empty field can still count as one line, so its text is checked too. The first log line
  // then goes in without a line break before it.
  const bool empty = plat::TextLineCount(control) <= 1 && plat::GetControlText(control).empty();
  plat::AppendControlText(control, (empty ? "" : "\n") + Utf8(line));
  const int lines = plat::TextLineCount(control);
  // Removes the whole excess at once from the top, so the field stays within the same limit as the
  // stored logs.
  if (lines > kI2cBusLogMaxLines) plat::RemoveFirstTextLines(control, lines - kI2cBusLogMaxLines);
  plat::ScrollTextToEnd(control);
}

void AppendBusLogLine(const Text& line) { AppendLogLine(kI2cBusLog, line); }

// Returns true for events it has dealt with. A resize is the exception: it lays out the controls
// and still returns false.
bool I2cDevicesEvent(const plat::Event& e) {
  using plat::ControlEventType;
  using plat::EventKind;
  if (e.kind == EventKind::Timer && e.timer == kRefreshTimer) {
    ShowI2cDeviceDetails();
    return true;
  }
  if (e.kind == EventKind::Menu) {
    if (e.menu >= kAddFirstItem && e.menu < kAddFirstItem + 5) {
      // The five menu ids run in the order of I2cKind, so item 208 gives kind 3, the PCF8574.
      // Reordering either one adds the wrong device.
      AddI2cDevice(e.menu - kAddFirstItem + 1);
      return true;
    }
    if (e.menu == kCmdI2cEnter) {
      SetI2cDeviceTemperature();
      return true;
    }
    return false;
  }
  if (e.kind == EventKind::WindowResized) {
    LayoutI2cWindow();
    return false;
  }
  if (e.kind != EventKind::Control) return false;
  // Controls act on a click or a change, never on gaining or losing the focus.
  if (e.type == ControlEventType::Focus || e.type == ControlEventType::LostFocus) return false;
  const int id = e.control;
  if (id >= kI2cPinBox0 && id < kI2cPinBox0 + kI2cPinBoxCount) {
    I2cDevice* d = Selected();
    if (d != nullptr && d->Kind == kI2cPcf8574) {
      const int n = id - kI2cPinBox0;
      // Clears bit n, then sets it again if the box is ticked. Unticking box 3 turns inputs of 255
      // into 247.
      d->PcfInputs = (d->PcfInputs & ~(1 << n)) | (plat::GetControlState(id) ? 1 << n : 0);
      I2cDevicesChanged = true;
    }
    return true;
  }
  switch (id) {
    case kI2cDeviceList: {
      if (e.type != ControlEventType::Change && e.type != ControlEventType::LeftClick) return true;
      const int row = plat::GetControlState(kI2cDeviceList);
      // A single click can arrive as more than one event. Skipping the row already selected avoids
      // rebuilding the panel, and losing its scroll position, for nothing.
      if (row >= 0 && row < I2cDeviceCount && row != selectedDevice) {
        selectedDevice = row;
        ShowI2cDevicePanel();
      }
      return true;
    }
    case kI2cAddButton:
      plat::DisplayPopupMenu(kI2cPopupMenu, kI2cDevicesWindow);
      return true;
    case kI2cRemoveButton: RemoveI2cDevice(); return true;
    case kI2cTempSetButton: SetI2cDeviceTemperature(); return true;
    case kI2cSetClockButton:
      if (I2cDevice* d = Selected()) {
        // Offset 0 puts the chip back on the PC's local time, and SetRtcOffset also resets its day
        // of the week.
        SetRtcOffset(*d, 0);
        I2cDevicesChanged = true;
      }
      return true;
    case kI2cEraseButton:
      if (I2cDevice* d = Selected()) {
        // An erased EEPROM reads FF in each byte, not zero. The button is shown just for that
        // kind.
        std::fill(d->Memory.begin(), d->Memory.end(), 0xFF);
        I2cDevicesChanged = true;
      }
      return true;
    case kI2cRegisterList:
      if (e.type == ControlEventType::LeftDoubleClick) SetI2cRegisterFromWindow(plat::GetControlState(kI2cRegisterList));
      return true;
    case kI2cLogBox: I2cBusLogOn = plat::GetControlState(kI2cLogBox) != 0; return true;
    case kI2cLogClearButton: plat::SetControlText(kI2cBusLog, ""); return true;
    default: return false;
  }
}

// ---- The I2C master window ------------------------------------------------

void AppendSlaveLogLine(const Text& line) {
  // Lines that arrive before the master window is made are not lost: ShowMasterWindow fills the
  // new list from I2cSlaveLogLines.
  if (!plat::IsControl(kMasterLog)) return;
  plat::AddControlItem(kMasterLog, -1, Utf8(line));
  // Counted once and then tracked by hand, so rows also gives the index of the newest line for the
  // selection below.
  int rows = plat::CountControlItems(kMasterLog);
  while (rows > kI2cBusLogMaxLines) {
    plat::RemoveControlItem(kMasterLog, 0);
    --rows;
  }
  plat::SetControlState(kMasterLog, rows - 1);
  plat::EnsureItemVisible(kMasterLog, rows - 1);
}

std::string MasterInfo(int address) {
  return "The program is I2C slave &H" + Hex(address & 255, 2) +
         ". Bytes: decimal, &H.. or 0x.., with commas. Left box below: how many to read";
}

// Creates the window at the first request to show it and afterwards just shows or hides it, so
// typed bytes and log rows survive between runs. A request to hide never creates it.
void ShowMasterWindow(bool show, int address) {
  if (!show) {
    if (plat::IsWindow(kI2cMasterWindow)) plat::ShowWindow(kI2cMasterWindow, false);
    return;
  }
  if (!plat::IsWindow(kI2cMasterWindow)) {
    if (!toolkit::OpenToolWindow(kI2cMasterWindow, 460, 300, "Vantrel - I2C master (for I2C SLAVE)")) return;
    plat::CreateText(kMasterInfo, 8, 6, 444, 36, "");
    plat::CreateStringField(kMasterBytesField, 8, 48, 300, 24, "1, 2, 3");
    plat::CreateButton(kMasterWriteButton, 316, 48, 136, 24, "Write to the Pico");
    plat::CreateStringField(kMasterCountField, 8, 78, 60, 24, "4");
    plat::CreateButton(kMasterReadButton, 76, 78, 136, 24, "Read from the Pico");
    plat::CreateListView(kMasterLog, 8, 106, 440, 188, "Log", 420);
    // Catches up on lines logged before this list existed; later ones arrive through
    // AppendSlaveLogLine.
    for (const Text& line : I2cSlaveLogLines) plat::AddControlItem(kMasterLog, -1, Utf8(line));
  }
  // Set on each show, because a new SLAVE OPEN may use another address while the window stays the
  // same.
  plat::SetControlText(kMasterInfo, MasterInfo(address));
  plat::ShowWindow(kI2cMasterWindow, true);
}

bool I2cMasterEvent(const plat::Event& e) {
  if (e.kind == plat::EventKind::CloseWindow) {
    // Closing hides the window without closing the slave, so the program's session goes on and the
    // next OPEN shows the window again.
    plat::ShowWindow(kI2cMasterWindow, false);
    return true;
  }
  if (e.kind != plat::EventKind::Control || e.type != plat::ControlEventType::Change) return false;
  if (e.control == kMasterWriteButton) {
    I2cMasterWrites(BytesToText(plat::GetControlText(kMasterBytesField)));
    return true;
  }
  if (e.control == kMasterReadButton) {
    I2cMasterAsks(BytesToText(plat::GetControlText(kMasterCountField)));
    return true;
  }
  return false;
}

// ---- Settings --------------------------------------------------------------

void ReadI2cGroup(const IniFile& file) {
  std::vector<Text> notes;
  LoadI2cDevices([&](const std::string& key, std::string& value) { return file.Get("I2CDevices", key, value); },
                 notes);
  // Devices that had to be dropped while loading are reported in the activity log, so they do not
  // vanish silently.
  for (const Text& note : notes) LogActivity(note);
}

void WriteI2cGroup(IniFile& file) {
  SaveI2cDevices([&](const std::string& key, const std::string& value) { file.Set("I2CDevices", key, value); });
}

// The settings were read before the windows existed: the group is read
// again from the file now that its owner is here.
void LoadGroupFromFile() {
  if (SettingsFilePath.empty()) return;
  IniFile file;
  if (!ParseSettingsFile(SettingsFilePath, file)) return;
  // Without the group in the file, the present devices stay as they are; loading is not attempted
  // with no keys to read.
  if (file.FindGroup("I2CDevices") == nullptr) return;
  ReadI2cGroup(file);
}
}  // namespace

// Connects the bus and slave code to these windows through hooks, so that code needs no knowledge
// of the window side. The saved devices are loaded before the list hooks are set; the list is
// filled once the window is made.
void InstallI2cWindows() {
  SetSettingsGroupHandler("I2CDevices", ReadI2cGroup, WriteI2cGroup);
  LoadGroupFromFile();
  SetWindowEventHandler(kI2cDevicesWindow, I2cDevicesEvent);
  SetWindowEventHandler(kI2cMasterWindow, I2cMasterEvent);
  I2cBusLogHook = AppendBusLogLine;
  I2cSlaveLogHook = AppendSlaveLogLine;
  I2cMasterWindowHook = ShowMasterWindow;
  I2cDeviceListChangedHook = RefreshI2cDeviceList;
  ToolWindowHook.LayoutI2cWindow = LayoutI2cWindow;
  ToolWindowHook.RefreshI2cDeviceList = RefreshI2cDeviceList;
  // The window, once it stands, lists the devices and refreshes them.
  OnWindowMade(kI2cDevicesWindow, [] {
    // Takes the logging switch from the check box, so the two agree from the start; later clicks
    // on the box keep them in step.
    I2cBusLogOn = plat::GetControlState(kI2cLogBox) != 0;
    plat::AddWindowTimer(kI2cDevicesWindow, kRefreshTimer, kRefreshMs);
    LayoutI2cWindow();
    // Comes after the layout so the list and panel are filled at their final sizes. This first
    // fill also selects the first device, if there is one.
    RefreshI2cDeviceList();
  });
}
