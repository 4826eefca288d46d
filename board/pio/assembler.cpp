// The PIO assembler: two passes over the collected lines at ".end program".
#include "board/pio/assembler.h"

#include <cctype>
#include <cstdio>

#include "board/pio/machine.h"
#include "board/services.h"
#include "interp/console_model.h"
#include "interp/parse.h"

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

// Operand of IN, OUT and SET; 7 is OSR after IN and EXEC after OUT.
int ShiftOperand(const std::string& mnemonic, const std::string& word) {
  int v = Lookup(word, {{"pins", 0}, {"x", 1}, {"y", 2}, {"null", 3}, {"pindirs", 4}, {"pc", 5}, {"isr", 6}});
  if (v >= 0) return v;
  if ((mnemonic == "in" && word == "osr") || (mnemonic == "out" && word == "exec")) return 7;
  return -1;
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

int AssemblePioInstruction(const std::string& source, const std::map<std::string, int>& labels) {
  std::string line = Lower(Trim(source));
  // Delay in brackets, cut out of the line.
  int64_t delay = 0;
  size_t open = line.find('[');
  if (open != std::string::npos) {
    size_t close = line.find(']', open);
    if (close == std::string::npos) {
      Fail("the delay needs ] after [");
      return -1;
    }
    bool ok;
    delay = ParsePioOperand(Trim(line.substr(open + 1, close - open - 1)), ok);
    line = line.substr(0, open) + " " + line.substr(close + 1);
  }
  // Side-set value: the word after "side".
  bool hasSide = false;
  int64_t side = 0;
  {
    std::vector<std::string> words = Words(line);
    for (size_t i = 0; i < words.size(); ++i) {
      if (words[i] != "side") continue;
      hasSide = true;
      bool ok;
      if (i + 1 < words.size()) side = ParsePioOperand(words[i + 1], ok);
      words.erase(words.begin() + static_cast<long>(i), words.begin() + static_cast<long>(std::min(i + 2, words.size())));
      break;
    }
    line.clear();
    for (const std::string& w : words) line += w + " ";
  }
  for (char& c : line)
    if (c == ',') c = ' ';
  std::vector<std::string> words = Words(line);
  if (words.empty()) words.push_back("");
  const std::string mnemonic = words[0];
  std::vector<std::string> op(words.begin() + 1, words.end());
  if (op.size() > 8) op.resize(8);
  const int operands = static_cast<int>(op.size());
  op.resize(8);

  int64_t word = 0;
  bool ok = false;
  if (mnemonic == "nop") {
    word = 0xA042;
  } else if (mnemonic == "jmp") {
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
    word = condition * 32 + address;
  } else if (mnemonic == "wait") {
    const int64_t polarity = ParsePioOperand(op[0], ok);
    const int source = Lookup(op[1], {{"gpio", 0}, {"pin", 32}, {"irq", 64}});
    if (source < 0) {
      Fail("wait needs gpio, pin or irq");
      return -1;
    }
    const int mode = source == 64 ? TakeBlockMode("wait irq", op) : 0;
    if (mode < 0) return -1;
    int64_t index = ParsePioOperand(op[2], ok) & 31;
    if (op[3] == "rel") index |= 16;
    word = 0x2000 + (polarity & 1) * 128 + source + (index | mode);
  } else if (mnemonic == "in" || mnemonic == "out" || mnemonic == "set") {
    const int target = ShiftOperand(mnemonic, op[0]);
    if (target < 0) {
      Fail(mnemonic + " can't use " + op[0]);
      return -1;
    }
    const int64_t value = ParsePioOperand(op[1], ok);
    if (!ok) {
      Fail(mnemonic + " needs a number after " + op[0]);
      return -1;
    }
    const int base = mnemonic == "in" ? 0x4000 : mnemonic == "out" ? 0x6000 : 0xE000;
    word = base + target * 32 + (value & 31);
  } else if (mnemonic == "push" || mnemonic == "pull") {
    bool noblock = false, conditional = false;
    const char* condition = mnemonic == "push" ? "iffull" : "ifempty";
    for (int i = 0; i < 3; ++i) {
      if (op[i] == "noblock") noblock = true;
      if (op[i] == condition) conditional = true;
    }
    word = (mnemonic == "push" ? 0x8000 : 0x8080) + (noblock ? 0 : 32) + (conditional ? 64 : 0);
  } else if (mnemonic == "mov") {
    const int destination = Lookup(op[0], {{"pins", 0}, {"x", 1}, {"y", 2}, {"exec", 4}, {"pc", 5}, {"isr", 6}, {"osr", 7}});
    if (destination < 0) {
      Fail("mov can't write to " + op[0]);
      return -1;
    }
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
    const int from = Lookup(source, {{"pins", 0}, {"x", 1}, {"y", 2}, {"null", 3}, {"status", 5}, {"isr", 6}, {"osr", 7}});
    if (from < 0) {
      Fail("mov can't read " + source);
      return -1;
    }
    word = 0xA000 + destination * 32 + operation + from;
  } else if (mnemonic == "irq") {
    const int mode = TakeBlockMode("irq", op);
    if (mode < 0) return -1;
    int at = 0, add = 0;
    if (op[0] == "set" || op[0] == "nowait") at = 1;
    else if (op[0] == "wait") at = 1, add = 32;
    else if (op[0] == "clear") at = 1, add = 64;
    const int64_t index = ParsePioOperand(op[at], ok);
    if (!ok) {
      Fail("irq needs a number");
      return -1;
    }
    word = 0xC000 + add + (index & 7) + (op[at + 1] == "rel" ? 16 : 0) + mode;
  } else {
    Fail(mnemonic + " is not a PIO instruction");
    return -1;
  }

  // Side-set and delay share bits 8 to 12.
  const int sideCount = PioSideSetCount < 0 ? 0 : (PioSideSetCount > 5 ? 5 : PioSideSetCount);
  int delayBits = 5 - sideCount - (PioSideSetOpt ? 1 : 0);
  if (delayBits < 0) delayBits = 0;
  const int64_t maxDelay = (1LL << delayBits) - 1;
  if (delay > maxDelay) {
    Fail("delay " + std::to_string(delay) + " is too big (" + std::to_string(maxDelay) + " at most here)");
    return -1;
  }
  // Under .side_set n without opt an instruction with no side part drives
  // side 0, as the boards' documentation writes its programs; with opt it
  // leaves the side-set pins alone.
  int64_t fieldValue = delay;
  if (hasSide) {
    if (PioSideSetCount <= 0) {
      Fail("side needs .side_set first");
      return -1;
    }
    fieldValue += (side & ((1LL << sideCount) - 1)) << delayBits;
    if (PioSideSetOpt) fieldValue += 16;
  }
  return static_cast<int>((word + fieldValue * 256) & 0xFFFF);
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
      PioSideSetCount = static_cast<int>(LeadingDecimal(rest) > 99 ? 99 : LeadingDecimal(rest));
      PioSideSetOpt = Lower(rest).find("opt") != std::string::npos ? 1 : 0;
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
