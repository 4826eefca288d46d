// The PIO assembler: two passes over the collected lines at ".end program".
#include "board/pio/assembler.h"

#include <cctype>
#include <cstdio>

#include "board/pio/machine.h"
#include "board/services.h"
#include "interp/run/console_model.h"
#include "interp/program/parse.h"

int PioAssembling = 0;
int PioOrigin = 0;
int PioAssemblyBlock = 0;
int PioSideSetCount = 0;
int PioSideSetOpt = 0;
std::vector<std::string> PioSourceLines;
int PioWrapTarget = 0;
int PioWrap = 31;
int PioNextLine = 0;

namespace {
// A program line can hold many instructions' worth of text; anything longer
// than this is no PIO source and is refused rather than kept.
constexpr size_t kMaxSourceLine = 1000;
// The most lines one program collects before its ".end".
constexpr size_t kMaxSourceLines = 1000;
constexpr int64_t kOperandCap = 1LL << 40;  // numbers stop growing here

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

void Fail(const std::string& message) { RaiseError("PIO ASSEMBLE: " + message); }

// The value of a lower-case digit in bases up to 16; 16 for any other
// character.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 16;
}

// The value of the digits of `base` from `at` on, up to the first character
// that is none (0 when there are none).
int64_t LeadingDigits(const std::string& s, size_t at, int base) {
  int64_t v = 0;
  for (size_t i = at; i < s.size(); ++i) {
    const int d = DigitValue(s[i]);
    if (d >= base) break;
    if (v < kOperandCap) v = v * base + d;
  }
  return v;
}

// Leading decimal digits (0 when there are none).
int64_t LeadingDecimal(const std::string& s) { return LeadingDigits(s, 0, 10); }

// Splits a label off a line: a ":" with no blank before and including it.
bool SplitLabel(const std::string& line, std::string& label, std::string& rest) {
  size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  if (line.find(' ') < colon) return false;
  label = Lower(line.substr(0, colon));
  rest = Trim(line.substr(colon + 1));
  return true;
}

int Lookup(const std::string& word, std::initializer_list<std::pair<const char*, int>> table) {
  for (const auto& [name, value] : table)
    if (word == name) return value;
  return -1;
}

// Takes a "prev" or "next" word out of an IRQ or WAIT IRQ's operands and
// gives its index mode bits (PREV 01, NEXT 11 in bits 3-4: the flag of the
// PIO block below or above, which only an RP2350 has); 0 when there is
// none, -1 after an error. "rel" is 10 of the same bits, so it cannot join
// them.
int TakeBlockMode(const std::string& what, std::vector<std::string>& op) {
  int mode = 0;
  std::string word;
  for (size_t i = 0; i < op.size(); ++i) {
    if (op[i] != "prev" && op[i] != "next") continue;
    if (mode != 0) {
      Fail(what + " takes one of prev and next");
      return -1;
    }
    word = op[i];
    mode = word == "prev" ? 0x08 : 0x18;
    op.erase(op.begin() + static_cast<long>(i));
    op.push_back("");
    --i;
  }
  if (mode == 0) return 0;
  if (!IsRp2350) {
    Fail(what + " " + word + " needs an RP2350 board (the irq flags of another PIO block)");
    return -1;
  }
  for (const std::string& w : op)
    if (w == "rel") {
      Fail(what + " takes one of prev, rel and next");
      return -1;
    }
  return mode;
}

// Operand of IN, OUT and SET as each instruction's field has it: the
// encodings the datasheets leave reserved (IN from pindirs or pc, SET to
// null, pc, isr or exec) are no operand at all.
int ShiftOperand(const std::string& mnemonic, const std::string& word) {
  if (mnemonic == "in")
    return Lookup(word, {{"pins", 0}, {"x", 1}, {"y", 2}, {"null", 3}, {"isr", 6}, {"osr", 7}});
  if (mnemonic == "out")
    return Lookup(word, {{"pins", 0}, {"x", 1}, {"y", 2}, {"null", 3}, {"pindirs", 4}, {"pc", 5}, {"isr", 6}, {"exec", 7}});
  return Lookup(word, {{"pins", 0}, {"x", 1}, {"y", 2}, {"pindirs", 4}});
}

// A number operand that its field holds only from low to high; -1 after
// the message. A larger number would fill the bits of another field or
// wrap, and so encode another instruction than the one written.
int64_t RangedOperand(const std::string& what, const std::string& text, int64_t low, int64_t high) {
  bool ok;
  const int64_t value = ParsePioOperand(text, ok);
  if (!ok) {
    Fail(what + " needs a number" + (text.empty() ? "" : ", not " + text));
    return -1;
  }
  if (value < low || value > high) {
    Fail(what + " must be " + std::to_string(low) + " to " + std::to_string(high) + ", not " + text);
    return -1;
  }
  return value;
}

// The word standing for an RX FIFO register in a line once its index has
// been taken out (TakeRxFifoOperand).
const char kRxFifoWord[] = "rxfifo#";

// Takes the index out of "rxfifo[index]" (an RP2350 MOV to or from an RX
// FIFO register), whose brackets are no delay, and leaves kRxFifoWord in
// its place. False when the line has no such operand.
bool TakeRxFifoOperand(std::string& line, std::string& index) {
  const size_t at = line.find("rxfifo");
  if (at == std::string::npos) return false;
  const size_t open = line.find_first_not_of(' ', at + 6);
  if (open == std::string::npos || line[open] != '[') return false;
  const size_t close = line.find(']', open);
  if (close == std::string::npos) return false;
  index = Trim(line.substr(open + 1, close - open - 1));
  line = line.substr(0, at) + kRxFifoWord + line.substr(close + 1);
  return true;
}

// MOV between the ISR or OSR and one of the RX FIFO's four registers, an
// RP2350 instruction in PUSH and PULL's opcode: bit 7 chooses the direction
// (0 ISR to the register, 1 the register to the OSR), bit 4 marks it, bit 3
// says the index is the number in bits 0-1 rather than Y's low two bits.
// -1 after an error.
int RxFifoMove(const std::string& destination, const std::string& source, const std::string& index) {
  if (!IsRp2350) {
    Fail("mov rxfifo needs an RP2350 board (the RX FIFO's registers)");
    return -1;
  }
  const bool toFifo = destination == kRxFifoWord;
  if (toFifo ? source != "isr" : destination != "osr") {
    Fail(toFifo ? "mov rxfifo[ ] can only take isr" : "mov from rxfifo[ ] can only write to osr");
    return -1;
  }
  int field = 0x10;
  if (index != "y") {
    const int64_t number = RangedOperand("rxfifo index (or y)", index, 0, 3);
    if (number < 0) return -1;
    field |= 8 | static_cast<int>(number);
  }
  return 0x8000 + (toFifo ? 0 : 0x80) + field;
}
}  // namespace

int64_t ParsePioOperand(const std::string& text, bool& ok) {
  const std::string t = Lower(text);
  ok = false;
  // MMBasic's own &H and &B numbers, as the boards' documentation writes
  // them in PIO source (SET pindirs, &b11), need a digit after the prefix.
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'h' || t[1] == 'b')) {
    const int base = t[1] == 'h' ? 16 : 2;
    if (DigitValue(t[2]) >= base) return 0;
    ok = true;
    return LeadingDigits(t, 2, base);
  }
  if (t.empty() || t[0] < '0' || t[0] > '9') return 0;
  ok = true;
  if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'b')) return LeadingDigits(t, 2, t[1] == 'x' ? 16 : 2);
  return LeadingDecimal(t);
}

namespace {
// WAIT polarity source index: GPIO and PIN take a pin number 0 to 31 (rel
// belongs to IRQ alone: on a pin it would add 16 to the number), IRQ a flag
// 0 to 7 with rel, prev or next. -1 after an error.
int WaitInstruction(std::vector<std::string>& op) {
  const int64_t polarity = RangedOperand("wait polarity", op[0], 0, 1);
  if (polarity < 0) return -1;
  const int source = Lookup(op[1], {{"gpio", 0}, {"pin", 32}, {"irq", 64}});
  if (source < 0) {
    Fail("wait needs gpio, pin or irq");
    return -1;
  }
  int index;
  if (source == 64) {
    const int mode = TakeBlockMode("wait irq", op);
    if (mode < 0) return -1;
    const int64_t flag = RangedOperand("wait irq", op[2], 0, 7);
    if (flag < 0) return -1;
    index = static_cast<int>(flag) | mode | (op[3] == "rel" ? 16 : 0);
  } else {
    if (op[3] == "rel") {
      Fail("wait " + op[1] + " can't use rel");
      return -1;
    }
    const int64_t pin = RangedOperand("wait " + op[1], op[2], 0, 31);
    if (pin < 0) return -1;
    index = static_cast<int>(pin);
  }
  return 0x2000 + static_cast<int>(polarity) * 128 + source + index;
}

// IN, OUT and SET: a source or destination and a number, a bit count 1 to
// 32 (32 is written as 0) for IN and OUT, the value 0 to 31 for SET.
int ShiftInstruction(const std::string& mnemonic, const std::vector<std::string>& op) {
  const int target = ShiftOperand(mnemonic, op[0]);
  if (target < 0) {
    Fail(mnemonic + " can't use " + op[0]);
    return -1;
  }
  bool ok;
  ParsePioOperand(op[1], ok);
  if (!ok) {
    Fail(mnemonic + " needs a number after " + op[0]);
    return -1;
  }
  const bool set = mnemonic == "set";
  const int64_t value = set ? RangedOperand("set value", op[1], 0, 31) : RangedOperand(mnemonic + " bit count", op[1], 1, 32);
  if (value < 0) return -1;
  const int base = mnemonic == "in" ? 0x4000 : mnemonic == "out" ? 0x6000 : 0xE000;
  return base + target * 32 + static_cast<int>(value & 31);
}

// PUSH and PULL take block or noblock and their own condition (iffull,
// ifempty); any other word is refused rather than left out.
int PushPullInstruction(const std::string& mnemonic, const std::vector<std::string>& op) {
  bool noblock = false, conditional = false;
  const char* condition = mnemonic == "push" ? "iffull" : "ifempty";
  for (const std::string& word : op) {
    if (word == "noblock") noblock = true;
    else if (word == condition) conditional = true;
    else if (!word.empty() && word != "block") {
      Fail(mnemonic + " can't use " + word);
      return -1;
    }
  }
  return (mnemonic == "push" ? 0x8000 : 0x8080) + (noblock ? 0 : 32) + (conditional ? 64 : 0);
}

// MOV destination, [operation] source; an RX FIFO register on either side
// is the RP2350's own form.
int MovInstruction(const std::vector<std::string>& op, const std::string& fifoIndex) {
  std::string source = op[1];
  int operation = 0;
  if (!source.empty() && (source[0] == '!' || source[0] == '~')) {
    operation = 8;
    source.erase(0, 1);
  } else if (source.rfind("::", 0) == 0) {
    operation = 16;
    source.erase(0, 2);
  }
  if (operation != 0 && source.empty()) source = op[2];
  if (op[0] == kRxFifoWord || (source == kRxFifoWord && operation == 0)) return RxFifoMove(op[0], source, fifoIndex);
  const int destination = Lookup(op[0], {{"pins", 0}, {"x", 1}, {"y", 2}, {"exec", 4}, {"pc", 5}, {"isr", 6}, {"osr", 7}});
  if (destination < 0) {
    Fail("mov can't write to " + op[0]);
    return -1;
  }
  const int from = Lookup(source, {{"pins", 0}, {"x", 1}, {"y", 2}, {"null", 3}, {"status", 5}, {"isr", 6}, {"osr", 7}});
  if (from < 0) {
    Fail("mov can't read " + (source == kRxFifoWord ? std::string("rxfifo[ ] through an operation") : source));
    return -1;
  }
  return 0xA000 + destination * 32 + operation + from;
}

// IRQ [set | nowait | wait | clear] flag [rel], a flag 0 to 7.
int IrqInstruction(std::vector<std::string>& op) {
  const int mode = TakeBlockMode("irq", op);
  if (mode < 0) return -1;
  int at = 0, add = 0;
  if (op[0] == "set" || op[0] == "nowait") at = 1;
  else if (op[0] == "wait") at = 1, add = 32;
  else if (op[0] == "clear") at = 1, add = 64;
  bool ok;
  ParsePioOperand(op[at], ok);
  if (!ok) {
    Fail("irq needs a number");
    return -1;
  }
  const int64_t flag = RangedOperand("irq", op[at], 0, 7);
  if (flag < 0) return -1;
  return 0xC000 + add + static_cast<int>(flag) + (op[at + 1] == "rel" ? 16 : 0) + mode;
}

// JMP [condition] target: an address 0 to 31 or a label.
int JmpInstruction(const std::vector<std::string>& op, int operands, const std::map<std::string, int>& labels) {
  int condition = 0;
  std::string target = op[0];
  if (operands == 2) {
    condition = Lookup(op[0], {{"!x", 1}, {"x--", 2}, {"!y", 3}, {"y--", 4}, {"x!=y", 5}, {"pin", 6}, {"!osre", 7}});
    if (condition < 0) {
      Fail("jmp condition " + op[0] + " not known");
      return -1;
    }
    target = op[1];
  }
  bool ok;
  int64_t address = ParsePioOperand(target, ok);
  if (!ok) {
    auto found = labels.find(target);
    if (found == labels.end()) {
      Fail("label " + target + " not found");
      return -1;
    }
    address = found->second;
  }
  // The address field has five bits: a larger number would jump somewhere
  // else than written.
  if (address >= kPioProgramWords) {
    Fail("jmp target " + target + " is past 31");
    return -1;
  }
  return condition * 32 + static_cast<int>(address);
}

// Cuts the delay "[n]" out of a line: its value, 0 when there is none, -1
// after an error.
int64_t TakeDelay(std::string& line) {
  const size_t open = line.find('[');
  if (open == std::string::npos) return 0;
  const size_t close = line.find(']', open);
  if (close == std::string::npos) {
    Fail("the delay needs ] after [");
    return -1;
  }
  bool ok;
  const std::string text = Trim(line.substr(open + 1, close - open - 1));
  const int64_t delay = ParsePioOperand(text, ok);
  if (!ok) {
    Fail("the delay needs a number in [ ]" + (text.empty() ? std::string() : ", not " + text));
    return -1;
  }
  line = line.substr(0, open) + " " + line.substr(close + 1);
  return delay;
}

// Cuts "side value" out of a line: the value's text, empty when the line has
// no side part, "side" alone when it has no value.
std::string TakeSide(std::string& line, bool& hasSide) {
  std::vector<std::string> words = Words(line);
  std::string text;
  hasSide = false;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] != "side") continue;
    hasSide = true;
    if (i + 1 < words.size()) text = words[i + 1];
    words.erase(words.begin() + static_cast<long>(i), words.begin() + static_cast<long>(std::min(i + 2, words.size())));
    break;
  }
  line.clear();
  for (const std::string& w : words) line += w + " ";
  return text;
}

// Bits 8 to 12 of an instruction: the delay below the side value, with the
// enable bit on top under .side_set opt; -1 after an error. Under
// .side_set n without opt an instruction with no side part drives side 0,
// as the boards' documentation writes its programs; with opt it leaves the
// side-set pins alone.
int DelayAndSideField(int64_t delay, bool hasSide, const std::string& sideText) {
  const int sideCount = PioSideSetCount;
  const int delayBits = 5 - sideCount - (PioSideSetOpt ? 1 : 0);
  const int64_t maxDelay = (1LL << delayBits) - 1;
  if (delay > maxDelay) {
    Fail("delay " + std::to_string(delay) + " is too big (" + std::to_string(maxDelay) + " at most here)");
    return -1;
  }
  if (!hasSide) return static_cast<int>(delay);
  if (sideCount <= 0) {
    Fail("side needs .side_set first");
    return -1;
  }
  const int64_t side = RangedOperand("side", sideText, 0, (1LL << sideCount) - 1);
  if (side < 0) return -1;
  return static_cast<int>(delay + (side << delayBits) + (PioSideSetOpt ? 16 : 0));
}
}  // namespace

int AssemblePioInstruction(const std::string& source, const std::map<std::string, int>& labels) {
  std::string line = Lower(Trim(source));
  std::string fifoIndex;
  TakeRxFifoOperand(line, fifoIndex);
  const int64_t delay = TakeDelay(line);
  if (delay < 0) return -1;
  bool hasSide = false;
  const std::string sideText = TakeSide(line, hasSide);
  for (char& c : line)
    if (c == ',') c = ' ';
  std::vector<std::string> words = Words(line);
  if (words.empty()) words.push_back("");
  const std::string mnemonic = words[0];
  std::vector<std::string> op(words.begin() + 1, words.end());
  if (op.size() > 8) op.resize(8);
  const int operands = static_cast<int>(op.size());
  op.resize(8);

  int word;
  if (mnemonic == "nop") word = 0xA042;
  else if (mnemonic == "jmp") word = JmpInstruction(op, operands, labels);
  else if (mnemonic == "wait") word = WaitInstruction(op);
  else if (mnemonic == "in" || mnemonic == "out" || mnemonic == "set") word = ShiftInstruction(mnemonic, op);
  else if (mnemonic == "push" || mnemonic == "pull") word = PushPullInstruction(mnemonic, op);
  else if (mnemonic == "mov") word = MovInstruction(op, fifoIndex);
  else if (mnemonic == "irq") word = IrqInstruction(op);
  else {
    Fail(mnemonic + " is not a PIO instruction");
    return -1;
  }
  if (word < 0) return -1;
  const int field = DelayAndSideField(delay, hasSide, sideText);
  if (field < 0) return -1;
  return (word + field * 256) & 0xFFFF;
}

namespace {
// Where the collected lines go: each label's address, the wrap addresses, the
// first instruction's address and the one after the last.
struct PioLayout {
  std::map<std::string, int> Labels;
  int First = -1;
  int WrapTarget = -1;
  int Wrap = -1;
  int End = 0;
};

// The address a collected ".line n" line sets (the number was checked when
// the line came in), or -1 for any other line.
int LineDirectiveAddress(const std::string& line) {
  const std::vector<std::string> words = Words(Lower(line));
  if (words.size() != 2 || words[0] != ".line") return -1;
  return static_cast<int>(LeadingDecimal(words[1]));
}

// The first pass: a label or ".wrap target" names the next instruction's
// address, ".wrap" the last one's, ".line n" moves the next instruction to
// n. False after an instruction that would fall past address 31.
bool LayOutPioProgram(PioLayout& layout) {
  std::vector<std::string> pendingLabels;
  bool pendingWrapTarget = false;
  int address = PioOrigin;
  int last = -1;
  for (const std::string& source : PioSourceLines) {
    std::string label, line = source;
    if (SplitLabel(source, label, line)) pendingLabels.push_back(label);
    const std::vector<std::string> words = Words(Lower(line));
    const int moveTo = LineDirectiveAddress(line);
    if (moveTo >= 0) address = moveTo;
    else if (words.size() == 2 && words[0] == ".wrap" && words[1] == "target") pendingWrapTarget = true;
    else if (words.size() == 1 && words[0] == ".wrap") layout.Wrap = last >= 0 ? last : address - 1;
    if (line.empty() || line[0] == '.') continue;
    if (address >= kPioProgramWords) {
      Fail("the program doesn't fit in the 32 instructions");
      return false;
    }
    for (const std::string& name : pendingLabels) layout.Labels[name] = address;
    pendingLabels.clear();
    if (pendingWrapTarget) layout.WrapTarget = address;
    pendingWrapTarget = false;
    if (layout.First < 0) layout.First = address;
    last = address++;
  }
  for (const std::string& name : pendingLabels) layout.Labels[name] = address;
  if (pendingWrapTarget) layout.WrapTarget = address;
  if (layout.WrapTarget < 0) layout.WrapTarget = layout.First >= 0 ? layout.First : PioOrigin;
  if (layout.Wrap < 0) layout.Wrap = last >= 0 ? last : address - 1;
  layout.End = last >= 0 ? last + 1 : PioOrigin;
  return true;
}
}  // namespace

void FinishPioAssembly(bool list) {
  PioLayout layout;
  if (!LayOutPioProgram(layout)) return;
  PioWrapTarget = layout.WrapTarget;
  PioWrap = layout.Wrap;

  // Second pass: the words.
  if (list) FlushConsoleOutput();
  const int block = PioAssemblyBlock < 0 || PioAssemblyBlock >= kPioBlocks ? 0 : PioAssemblyBlock;
  int address = PioOrigin;
  int count = 0;
  for (const std::string& source : PioSourceLines) {
    std::string label, line = source;
    SplitLabel(source, label, line);
    const int moveTo = LineDirectiveAddress(line);
    if (moveTo >= 0) address = moveTo;
    if (line.empty() || line[0] == '.') continue;
    const int word = AssemblePioInstruction(line, layout.Labels);
    if (ErrorPending || word < 0) return;
    PioProgramMemory[block][address & 31] = static_cast<uint16_t>(word);
    if (list) {
      char head[16];
      std::snprintf(head, sizeof head, "%02d: %04X  ", address, word);
      ConsolePrintNow(BytesToText(head + line));
    }
    ++address;
    ++count;
  }
  PioNextLine = layout.End;
  LogActivity(u"PIO ASSEMBLE: " + IntToText(count) + u" instructions into PIO" + IntToText(block) + u" from line " +
              IntToText(layout.First >= 0 ? layout.First : PioOrigin));
}

namespace {
// A program that keeps adding lines without ".end" must not grow without
// bound; more lines than fit are refused at ".end" anyway.
void CollectLine(const std::string& line) {
  if (PioSourceLines.size() >= kMaxSourceLines) {
    Fail("the program doesn't fit in the 32 instructions");
    return;
  }
  PioSourceLines.push_back(line);
}

// The address after .origin or .line: a number 0 to 31, or for .line NEXT,
// the address after the last program assembled; -1 after an error. A larger
// number is refused rather than wrapped to another address.
int ReadLineAddress(const std::string& keyword, const std::string& rest) {
  const std::string operand = Lower(rest);
  int64_t address = PioNextLine;
  bool ok = true;
  if (keyword != ".line" || operand != "next") address = ParsePioOperand(operand, ok);
  if (!ok) {
    Fail(keyword + " needs a line number 0 to 31" + (keyword == ".line" ? " or next" : ""));
    return -1;
  }
  if (address >= kPioProgramWords) {
    Fail(keyword + " " + operand + " is past 31");
    return -1;
  }
  return static_cast<int>(address);
}
// ".side_set count [opt] [pindirs]": the side value and, with opt, its
// enable bit share the instruction's five delay bits, so the count is 0 to
// 5, or 0 to 4 with opt. A refused line leaves the setting as it was.
void ReadSideSet(const std::string& rest) {
  const std::vector<std::string> words = Words(Lower(rest));
  bool opt = false;
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "opt") opt = true;
    else if (words[i] != "pindirs") return Fail(".side_set can't use " + words[i]);
  }
  const int64_t count = RangedOperand(".side_set count" + std::string(opt ? " with opt" : ""),
                                      words.empty() ? std::string() : words[0], 0, opt ? 4 : 5);
  if (count < 0) return;
  PioSideSetCount = static_cast<int>(count);
  PioSideSetOpt = opt ? 1 : 0;
}
}  // namespace

void AssemblePioLine(int block, const Text& text) {
  std::string line = TextToBytes(text);
  if (line.size() > kMaxSourceLine) {
    Fail("the line is too long");
    return;
  }
  size_t cut = std::min(line.find(';'), line.find("//"));
  if (cut != std::string::npos) line.resize(cut);
  for (char& c : line)
    if (c == '\t') c = ' ';
  line = Trim(line);
  if (line.empty()) return;
  if (line[0] == '.') {
    const std::vector<std::string> words = Words(line);
    const std::string keyword = Lower(words[0]);
    const std::string rest = Trim(line.substr(words[0].size()));
    if (keyword == ".program") {
      PioSourceLines.clear();
      PioAssembling = 1;
      PioAssemblyBlock = block;
      PioSideSetCount = 0;
      PioSideSetOpt = 0;
    } else if (keyword == ".origin") {
      const int address = ReadLineAddress(keyword, rest);
      if (address >= 0) PioOrigin = address;
    } else if (keyword == ".line") {
      // Outside a program .line places the next one, as .origin does; inside
      // it moves the instructions after it.
      const int address = ReadLineAddress(keyword, rest);
      if (address < 0) return;
      if (!PioAssembling) PioOrigin = address;
      else CollectLine(".line " + std::to_string(address));
    } else if (keyword == ".side_set") {
      ReadSideSet(rest);
    } else if (keyword == ".end") {
      if (!PioAssembling) {
        Fail(".end program without .program");
        return;
      }
      PioAssembling = 0;
      FinishPioAssembly(Lower(rest).find("list") != std::string::npos);
    } else if (keyword == ".wrap" || keyword == ".wrap_target") {
      // .wrap_target is the datasheet's spelling of .wrap target.
      if (!PioAssembling) Fail("start with .program name");
      else CollectLine(keyword == ".wrap" ? line : ".wrap target");
    } else {
      Fail(keyword + " is not a PIO directive");
    }
    return;
  }
  if (!PioAssembling) {
    Fail("start with .program name");
    return;
  }
  CollectLine(line);
}

void ResetPioAssemblerForRun() {
  PioAssembling = 0;
  PioOrigin = 0;
}

void ResetPioAssembler() {
  ResetPioAssemblerForRun();
  PioAssemblyBlock = 0;
  PioSideSetCount = 0;
  PioSideSetOpt = 0;
  PioSourceLines.clear();
  PioWrapTarget = 0;
  PioWrap = 31;
  PioNextLine = 0;
}
