// VAR SAVE / RESTORE / CLEAR and SAVE / LOAD CONTEXT. The saved file is
// plain ASCII, one variable a line, so any text survives as hexadecimal; it
// is always replaced whole through a temporary file, and every field is
// checked when read back so a damaged file is refused, never half-believed.
#include "interp/statements/savedvars.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "board/services.h"
#include "board/storage/replace_file.h"
#include "interp/values/arrays.h"
#include "interp/program/parse.h"

using namespace std::literals;

// Keeps program variables in a text file and brings them back as globals, and also holds one copy
// of the globals in memory. VAR SAVE reads the saved file into a map, replaces or adds the named
// keys and writes the whole map again; VAR RESTORE reads the same map and puts its entries into
// scope 0. FormatSavedVarLine writes what ParseEntry checks and reads, so the two must change
// together. SAVE and LOAD CONTEXT leave the file alone and work on SavedContext, with
// SavedContextPresent telling whether there is a copy to load.
VariableMap SavedContext;
// Kept apart from the map, because a program without variables can save an empty context and still
// load it.
bool SavedContextPresent = false;

namespace {

// Used when VANTREL_FLASH_DIR is unset or empty; empty here means the user's configuration folder
// is taken instead.
std::string FlashFolderOverride;

// A saved file larger than this cannot come from VAR SAVE (16 KB of keys and
// text, four hex digits a character): it is refused unread.
constexpr std::uintmax_t kMaxSavedFileBytes = 256 * 1024;

const char kHex[] = "0123456789ABCDEF";

// One checked line of the file.
struct SavedEntry {
  // 0 is a number and 1 a string; ParseEntry lets no other value in.
  int Kind = 0;
  int IsInteger = 0;
  int Dims = 0;
  int64_t Bound1 = 0;
  int64_t Bound2 = 0;
  // Bounds of the third dimension onwards, so index 0 belongs to dimension 3.
  int64_t MoreBounds[kMaxArrayDims - 2] = {};
  double Number = 0;
  int64_t Integer = 0;  // the number of an integer entry
  Text TextValue;
};

// Reads a whole number with an optional minus sign; a plus sign, a space or a lone minus is
// refused. The limit of 12 characters keeps the sum far from overflowing 64 bits, so the range can
// be tested after the loop.
bool ParseDecimal(TextView field, int64_t low, int64_t high, int64_t& out) {
  if (field.empty() || field.size() > 12) return false;
  size_t k = 0;
  bool negative = field[0] == u'-';
  if (negative) k = 1;
  if (k >= field.size()) return false;
  int64_t value = 0;
  for (; k < field.size(); ++k) {
    if (field[k] < u'0' || field[k] > u'9') return false;
    value = value * 10 + (field[k] - u'0');
  }
  out = negative ? -value : value;
  return out >= low && out <= high;
}

// A key as the variable store writes it: NAME, NAME() or NAME(i[,j]).
bool CheckKey(const Text& key, int dims, bool& isDescriptor) {
  isDescriptor = false;
  size_t k = 0;
  if (key.empty() || !IsNameStartCode(key[0])) return false;
  while (k < key.size() && IsNameCode(key[k])) ++k;
  if (k < key.size() && (key[k] == u'%' || key[k] == u'!' || key[k] == u'$')) ++k;
  if (k == key.size()) return dims == 0;
  // With both brackets found the key has at least k + 2 characters, so the length worked out for
  // the inside can't drop below zero.
  if (key[k] != u'(' || key.back() != u')') return false;
  TextView inside = TextView(key).substr(k + 1, key.size() - k - 2);
  if (inside.empty()) {
    isDescriptor = true;
    return dims >= 1 && dims <= kMaxArrayDims;
  }
  if (dims != 0) return false;
  int64_t index;
  for (int count = 1;; ++count) {
    const size_t comma = inside.find(u',');
    // Without a comma, find gives npos and substr takes all that is left, which makes this the
    // last index. A trailing comma as in A(1,) leaves an empty piece, and ParseDecimal refuses
    // that.
    if (!ParseDecimal(inside.substr(0, comma), -1, kMaxArrayElements, index)) return false;
    if (comma == TextView::npos) return true;
    if (count == kMaxArrayDims) return false;
    inside.remove_prefix(comma + 1);
  }
}

// The bounds field of an array of more than two dimensions: the second and
// later bounds, separated by commas; false when it is not that.
bool ParseLaterBounds(TextView field, SavedEntry& entry) {
  for (int k = 1; k < entry.Dims; ++k) {
    const size_t comma = field.find(u',');
    // A comma must follow every bound but the last. With Dims 3 the field 5,2 gives Bound2 = 5 and
    // MoreBounds[0] = 2; a bare 5 or 5,2,1 is refused.
    if ((comma == TextView::npos) != (k + 1 == entry.Dims)) return false;
    int64_t bound = 0;
    if (!ParseDecimal(field.substr(0, comma), -1, kMaxArrayElements, bound)) return false;
    if (k == 1) entry.Bound2 = bound;
    else entry.MoreBounds[k - 2] = bound;
    if (comma != TextView::npos) field.remove_prefix(comma + 1);
  }
  return true;
}

// Empty fields are kept, so a number's line, which ends in a TAB, still gives an empty last field
// and the count of seven holds.
std::vector<Text> SplitTabs(TextView value) {
  std::vector<Text> fields;
  size_t start = 0;
  while (true) {
    size_t tab = value.find(u'\t', start);
    fields.emplace_back(value.substr(start, tab == TextView::npos ? TextView::npos : tab - start));
    if (tab == TextView::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Checks fields 2 to 8 of a key's line; false with the reason otherwise.
bool ParseEntry(const Text& key, const Text& value, SavedEntry& entry, Text& reason) {
  std::vector<Text> f = SplitTabs(value);
  if (f.size() != 7) {
    reason = u"it needs 8 fields";
    return false;
  }
  int64_t n;
  // The comma operator sets the reason and then returns false; the checks below use the same form.
  if (!ParseDecimal(f[0], 0, 1, n)) return reason = u"bad kind", false;
  entry.Kind = int(n);
  // A string can't carry the integer flag.
  if (!ParseDecimal(f[1], 0, 1, n) || (entry.Kind == 1 && n == 1)) return reason = u"bad integer flag", false;
  entry.IsInteger = int(n);
  if (!ParseDecimal(f[2], 0, kMaxArrayDims, n)) return reason = u"bad number of dimensions", false;
  entry.Dims = int(n);
  if (!ParseDecimal(f[3], -1, kMaxArrayElements, entry.Bound1) ||
      !(entry.Dims > 2 ? ParseLaterBounds(f[4], entry) : ParseDecimal(f[4], -1, kMaxArrayElements, entry.Bound2)))
    return reason = u"bad bounds", false;
  bool isDescriptor = false;
  if (!CheckKey(key, entry.Dims, isDescriptor)) return reason = u"bad name or dimensions", false;
  // A type suffix must agree with the kind: S$ a string, N% an integer, F! a float.
  size_t baseEnd = key.find(u'(');
  // The character before the bracket, or the last one of a plain name: for N%(3) it is the percent
  // sign. CheckKey has already refused an empty key, so the index is valid.
  char16_t suffix = key[(baseEnd == Text::npos ? key.size() : baseEnd) - 1];
  if ((suffix == u'$' && entry.Kind != 1) || (suffix == u'%' && (entry.Kind != 0 || !entry.IsInteger)) ||
      (suffix == u'!' && (entry.Kind != 0 || entry.IsInteger)))
    return reason = u"kind does not match the name", false;
  if (isDescriptor) {
    // Element counts are the bounds plus one: bounds 9 and 4 give 10 * 5 = 50 elements. A bound of
    // -1 counts as no elements.
    int64_t c1 = entry.Bound1 + 1, c2 = entry.Dims >= 2 ? entry.Bound2 + 1 : 1;
    if (c1 * c2 > kMaxArrayElements) return reason = u"bad bounds", false;
    for (int k = 2; k < entry.Dims; ++k) {
      c2 *= entry.MoreBounds[k - 2] + 1;
      if (c1 * c2 > kMaxArrayElements) return reason = u"bad bounds", false;
    }
  } else if (entry.Bound1 != 0 || entry.Bound2 != 0) {
    // Plain variables and single elements have no shape, so any bound other than 0 marks a damaged
    // line.
    return reason = u"bad bounds", false;
  }
  // A number is the bits of its float; an integer that no float holds
  // exactly is "I" and the bits of the integer itself.
  TextView hex = f[5];
  const bool exactInteger = !hex.empty() && hex[0] == u'I';
  if (exactInteger) hex.remove_prefix(1);
  if (hex.empty() || hex.size() > 16 || (exactInteger && !entry.IsInteger)) return reason = u"bad number", false;
  uint64_t bits = 0;
  for (char16_t c : hex) {
    int d = HexDigitValue(c);
    if (d < 0) return reason = u"bad number", false;
    bits = (bits << 4) | uint64_t(d);
  }
  if (exactInteger) {
    entry.Integer = int64_t(bits);
  } else {
    std::memcpy(&entry.Number, &bits, 8);
    if (entry.IsInteger && !(std::abs(entry.Number) < 9.3e18 && entry.Number == double(int64_t(entry.Number))))
      return reason = u"bad number", false;
    if (entry.IsInteger) entry.Integer = int64_t(entry.Number);
  }
  const Text& text = f[6];
  // Each character takes four digits, so HexDecodeText never meets a cut group from here.
  if (text.size() % 4 != 0) return reason = u"bad text length", false;
  for (char16_t c : text)
    if (HexDigitValue(c) < 0) return reason = u"bad text", false;
  if (entry.Kind == 0 && !text.empty()) return reason = u"bad text", false;
  entry.TextValue = HexDecodeText(text);
  return true;
}

// Characters of a saved line's text (field 8 holds four hex digits each).
int64_t SavedTextLength(const Text& value) {
  // The text is the last field, so its length follows from the last TAB without splitting the
  // line.
  size_t tab = value.rfind(u'\t');
  return tab == Text::npos ? 0 : int64_t(value.size() - tab - 1) / 4;
}

Text ValuePartOf(const VariableRecord& record) { return FormatSavedVarLine(record); }

// Matches the descriptor and the elements of one array. The bracket must come right after the
// name, so AB(1) doesn't count as part of A.
bool KeyInArray(const Text& key, const Text& name) {
  return key.size() > name.size() && key.compare(0, name.size(), name) == 0 && key[name.size()] == u'(';
}

// Reads the saved file for a statement; raises "<statement>: ..." when damaged.
bool ReadForStatement(const char* statement, SavedVarsMap& map) {
  Text problem;
  // A missing file gives true and an empty map, so the first VAR SAVE starts from nothing.
  if (ReadSavedVarsFile(map, problem)) return true;
  RaiseError(BytesToText(statement) + u": the saved variables file is damaged (" + problem +
             u"); VAR CLEAR deletes it");
  return false;
}

// Starts from what is already in the file, so variables saved earlier and not named now are kept.
// The map is written once the whole list has been read without error; a bad name late in the list
// leaves the file as it was.
void VarSave() {
  SavedVarsMap map;
  if (!ReadForStatement("VAR SAVE", map)) return;
  while (true) {
    Text name = ReadName();
    if (name.empty()) {
      RaiseError("VAR SAVE: variable name expected");
      return;
    }
    bool wholeArray = false;
    if (MatchChar(u'(')) {
      if (!MatchChar(u')')) {
        RaiseError("VAR SAVE takes whole arrays, e.g. dat()");
        return;
      }
      wholeArray = true;
    }
    // A structure is stored under its name with {} added, so it is caught here before the ordinary
    // lookup would call it undeclared.
    if (FindVariableScope(name + u"{}") >= 0) {
      RaiseError("VAR SAVE: Vantrel can't save structures yet");
      return;
    }
    if (wholeArray) {
      int scope = FindVariableScope(name + u"()");
      if (scope < 0) {
        RaiseError(u"Array " + name + u" is not declared");
        return;
      }
      // The array's old lines go first. Otherwise elements saved from an earlier, larger array
      // would stay in the file beside the new descriptor.
      for (auto it = map.begin(); it != map.end();) it = KeyInArray(it->first, name) ? map.erase(it) : std::next(it);
      // Takes the descriptor along with the elements, as both start with the name and a bracket.
      for (const auto& [key, record] : ScopeTable[scope].Variables)
        if (KeyInArray(key, name)) map[key] = ValuePartOf(record);
    } else {
      VariableRecord* record = FindVariable(name);
      if (!record) {
        RaiseError(name + u" is not declared");
        return;
      }
      map[name] = ValuePartOf(*record);
    }
    if (!MatchChar(u',')) break;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  WriteSavedVars(map);
}

// The file is read and checked as a whole before the first global changes, so a damaged one leaves
// the program's variables untouched.
void VarRestore() {
  ExpectStatementEnd();
  if (ErrorPending) return;
  SavedVarsMap map;
  if (!ReadForStatement("VAR RESTORE", map)) return;
  // Every line was checked while reading; now they become globals.
  auto& globals = ScopeTable[0].Variables;
  // The map is sorted by key, and a closing bracket sorts before a minus sign and the digits.
  // DAT() therefore comes before DAT(0), and the array has its shape before its elements arrive.
  for (const auto& [key, value] : map) {
    SavedEntry entry;
    Text reason;
    if (!ParseEntry(key, value, entry, reason)) continue;
    if (IsElementKey(key)) {
      // Into the array's block when its descriptor (restored first) has one.
      VariableRecord value;
      value.Kind = entry.Kind;
      value.IsInteger = entry.IsInteger;
      if (value.IsInteger) value.SetInteger(entry.Integer);
      else value.SetFloat(entry.Number);
      value.Text = entry.TextValue;
      globals.Put(key, value);
      if (ErrorPending) return;
      continue;
    }
    auto [it, made] = globals.try_emplace(key);
    // A constant the program already has keeps its value, and the saved entry is passed over.
    if (!made && it->second.IsConstant) continue;
    VariableRecord& record = it->second;
    record.Kind = entry.Kind;
    record.IsInteger = entry.IsInteger;
    record.IsConstant = 0;
    record.Dims = entry.Dims;
    record.Bound1 = entry.Bound1;
    record.Bound2 = entry.Bound2;
    for (int k = 0; k < kMaxArrayDims - 2; ++k) record.MoreBounds[k] = entry.MoreBounds[k];
    if (record.IsInteger) record.SetInteger(entry.Integer);
    else record.SetFloat(entry.Number);
    // Stops at the first text that can't be stored; entries restored before it stay.
    if (!StoreRecordText(record, entry.TextValue)) return;
  }
  VariablesWithinLimit(0);
}

}  // namespace

void SetFlashFolder(const std::string& folder) { FlashFolderOverride = folder; }

std::string FlashFolderPath() {
  std::string folder;
  // An environment variable that is set but empty counts as unset, here and for the two below.
  if (const char* env = std::getenv("VANTREL_FLASH_DIR"); env && *env) {
    folder = env;
  } else if (!FlashFolderOverride.empty()) {
    folder = FlashFolderOverride;
  } else {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
      config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      config = std::string(home) + "/.config";
    } else {
      config = ".";
    }
    folder = config + "/Vantrel/Flash";
  }
  std::error_code ec;
  // The error code keeps a failure from throwing. The path is returned either way, and the later
  // read or write meets the problem.
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::string SavedVarsPath() { return FlashFolderPath() + "/savedvars.txt"; }

// Writes four digits a character, highest first: A, code 41 in hexadecimal, becomes 0041. Tabs and
// line ends inside a string can't disturb the line format this way.
Text HexEncodeText(TextView text) {
  Text out;
  out.reserve(text.size() * 4);
  for (char16_t c : text)
    for (int shift = 12; shift >= 0; shift -= 4) out += char16_t(kHex[(c >> shift) & 0xF]);
  return out;
}

// Reverses HexEncodeText for groups of four. A short last group or a character that is no hex
// digit is still decoded, the latter as 0; ParseEntry refuses both before it calls this.
Text HexDecodeText(TextView hex) {
  Text out;
  for (size_t k = 0; k < hex.size(); k += 4) {
    unsigned code = 0;
    for (size_t d = k; d < k + 4 && d < hex.size(); ++d) {
      int digit = HexDigitValue(hex[d]);
      code = (code << 4) | unsigned(digit < 0 ? 0 : digit);
    }
    // Files saved when a string could hold a character past 255 keep it
    // as its UTF-8 bytes.
    if (code > 0xFF) out += BytesToText(Utf16ToUtf8(std::u16string(1, char16_t(code))));
    else out += char16_t(code);
  }
  return out;
}

// Gives the seven fields after the key, in the order ParseEntry expects.
Text FormatSavedVarLine(const VariableRecord& record) {
  uint64_t bits;
  const double number = record.Number();
  std::string hex;
  if (record.IsInteger && !(number < 9223372036854775808.0 && int64_t(number) == record.Integer())) {
    bits = uint64_t(record.Integer());
    hex = "I";
  } else {
    std::memcpy(&bits, &number, 8);
  }
  const size_t digitsFrom = hex.size();
  do {
    // Digits come out lowest first, and each goes in right after the optional I, which puts them
    // in reading order without leading zeros. The loop runs at least once, so zero is written as
    // 0.
    hex.insert(hex.begin() + std::ptrdiff_t(digitsFrom), kHex[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  Text bound2 = IntToText(record.Bound2);
  // Later bounds share the field of the second one, separated by commas, so the field count is the
  // same for any number of dimensions.
  for (int k = 2; k < record.Dims; ++k) bound2 += u"," + IntToText(DimensionBound(record, k));
  Text line = IntToText(record.Kind) + u"\t" + IntToText(record.IsInteger) + u"\t" + IntToText(record.Dims) + u"\t" +
              IntToText(record.Bound1) + u"\t" + bound2 + u"\t" + BytesToText(hex) + u"\t";
  if (record.Kind == 1) line += HexEncodeText(record.Text);
  return line;
}

// Builds a separate map and swaps it in at the end; after a failure the caller's map is empty, not
// partly filled.
bool ReadSavedVarsFile(SavedVarsMap& map, Text& problem) {
  map.clear();
  const std::string path = SavedVarsPath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  if (!std::filesystem::is_regular_file(path, ec)) {
    problem = u"it is not a file";
    return false;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxSavedFileBytes) {
    problem = u"the file is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // unreadable reads as empty
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SavedVarsMap read;
  int lineNumber = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Accepts lines ending in CR LF or LF, and a last line with no end at all.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (unsigned char c : line) {
      if (c >= 0x80 || (c < 0x20 && c != '\t')) {
        problem = u"line " + IntToText(lineNumber) + u" is not plain text";
        return false;
      }
    }
    size_t tab = line.find('\t');
    // A line without a TAB, or with nothing before it, is skipped and doesn't count as damage.
    if (tab == std::string::npos || tab == 0) continue;
    Text key = BytesToText(line.substr(0, tab));
    Text value = BytesToText(line.substr(tab + 1));
    SavedEntry entry;
    Text reason;
    if (!ParseEntry(key, value, entry, reason)) {
      problem = u"line " + IntToText(lineNumber) + u": " + reason;
      return false;
    }
    // If a key appears twice, the later line wins.
    read[key] = value;
  }
  map.swap(read);
  return true;
}

bool WriteSavedVars(const SavedVarsMap& map) {
  int64_t total = 0;
  // Counts the characters of the key and the text plus 8 for each entry, not the hex digits on
  // disk: NAME$ holding 5 characters costs 5 + 5 + 8 = 18. Each array element is an entry of its
  // own.
  for (const auto& [key, value] : map) total += int64_t(key.size()) + SavedTextLength(value) + 8;
  if (total > kSavedVarsLimit) {
    RaiseError("VAR SAVE: the saved variables would need more than 16KB");
    return false;
  }
  std::string content;
  for (const auto& [key, value] : map) content += TextToBytes(key) + "\t" + TextToBytes(value) + "\r\n";
  const std::string path = SavedVarsPath();
  // A temporary file in the same folder, renamed over the old one only once
  // it is completely on disk: a full disk never leaves half a file.
  const bool ok = WriteFileReplacing(path, content, 0600);
  if (!ok) RaiseError(u"VAR SAVE: can't write " + BytesToText(path));
  return ok;
}

// Deleting when there is no file is no error, and a failed removal raises none.
void DeleteSavedVars() {
  std::error_code ec;
  std::filesystem::remove(SavedVarsPath(), ec);
}

void VarCommand(TextView rest) {
  SetParseText(rest);
  Text word = ReadName();
  if (word == u"SAVE"sv) {
    VarSave();
  } else if (word == u"RESTORE"sv) {
    VarRestore();
  } else if (word == u"CLEAR"sv) {
    ExpectStatementEnd();
    if (!ErrorPending) DeleteSavedVars();
  } else {
    RaiseError("Use VAR SAVE var [, var ...], VAR RESTORE or VAR CLEAR");
  }
}

void SaveLoadContext(bool save) {
  // Each direction knows one option word, so option means CLEAR when saving and KEEP when loading.
  bool option = MatchKeyword(save ? u"CLEAR" : u"KEEP");
  ExpectStatementEnd();
  if (ErrorPending) return;
  // Just scope 0 is copied and replaced, so the locals of a running SUB would not be part of the
  // context.
  if (ScopeLevel > 0) {
    RaiseError("SAVE / LOAD CONTEXT must be used in the main program, not in a SUB or FUNCTION");
    return;
  }
  auto& globals = ScopeTable[0].Variables;
  if (save) {
    SavedContext = globals;
    SavedContextPresent = true;
    if (option) globals.clear();
    LogActivity(u"SAVE CONTEXT: " + IntToText(int64_t(SavedContext.size())) + u" variables put aside" +
                (option ? u", and cleared" : u""));
    return;
  }
  if (!SavedContextPresent) {
    RaiseError("No saved context (use SAVE CONTEXT first)");
    return;
  }
  // Replaces all globals, so variables made since the save are gone afterwards.
  globals = SavedContext;
  // Without KEEP the copy is used up, and a second LOAD CONTEXT raises the error above.
  if (!option) {
    SavedContext.clear();
    SavedContextPresent = false;
  }
  LogActivity(u"LOAD CONTEXT: " + IntToText(int64_t(globals.size())) + u" variables back" +
              (option ? u", saved copy kept" : u""));
}

void ResetSavedContext() {
  SavedContext.clear();
  SavedContextPresent = false;
}
