/*
 * Reads, looks up, changes and writes text files of groups and keys. Parse fills groups_ together
 * with two hash indexes; lookups turn the names into index keys and land on a place in the
 * vectors, and the number functions convert the text found there. The indexes hold positions,
 * which stay right because groups and entries are only ever appended until the next Parse clears
 * everything. Serialise walks groups_ in order, so the order of a file is kept but its comments
 * are not.
 */
#include "ide/ini_file.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "interp/program/text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same bytes, so the caller's text must outlive it. Text of blanks only
// gives an empty view.
std::string_view TrimIni(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Names with their ASCII letters in upper case: the index's form of them.
std::string UpperAscii(std::string_view name) {
  std::string out(name);
  // Bytes from 0x80 up are left alone, so names that differ only in the case of an accented letter
  // are different names.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// A Latin-1 byte is its own code point, so one from 0x80 up becomes two bytes: 0xE9 gives 0xC0 | 3
// = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // Read as unsigned, since a plain char may be negative for these bytes and would then pass the <
  // 0x80 test.
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

void IniFile::Parse(std::string_view bytes, size_t maxKeys) {
  groups_.clear();
  groupIndex_.clear();
  keyIndex_.clear();
  ignoredKeys_ = 0;
  size_t keys = 0;
  // Declared out here because bytes becomes a view of it and is read until the loop ends.
  std::string converted;
  // With the mark present the rest is taken as UTF-8 without a check.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes.remove_prefix(3);
  } else if (!IsValidUtf8(bytes)) {
    converted = Latin1ToUtf8(bytes);
    bytes = converted;
  }
  // SIZE_MAX means no group: keys before the first group line are skipped and not counted.
  size_t current = SIZE_MAX;
  // Set under a group left out because maxKeys groups were taken: its key
  // lines are counted as ignored.
  bool overflowGroup = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = TrimIni(bytes.substr(pos, end - pos));
    pos = end;
    // Steps over CR, then LF, so CR LF ends one line and either alone does too.
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    // A ';' makes a comment only at the start of a line; later in the line it belongs to the
    // value.
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      overflowGroup = false;
      if (close == std::string_view::npos) {
        current = SIZE_MAX;  // a broken group line: its keys belong nowhere
        continue;
      }
      // Groups are held like keys: no more of them than maxKeys, so a file
      // of nothing but group lines stays small in memory.
      const std::string_view group = TrimIni(line.substr(1, close - 1));
      // A group line seen before goes back to the same group, even when the limit has been
      // reached; only new groups are refused.
      current = GroupIndex(group);
      if (current == SIZE_MAX && groups_.size() < maxKeys) current = AddGroup(group);
      overflowGroup = current == SIZE_MAX;
      continue;
    }
    // The first '=' splits the line: "A = b=c" gives key A with the value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = TrimIni(line.substr(0, eq));
    if (key.empty()) continue;
    if (current == SIZE_MAX) {
      if (overflowGroup) ++ignoredKeys_;
      continue;
    }
    // Tested before the search for repeats, so past the limit a repeated key counts as ignored
    // too.
    if (keys == maxKeys) {
      ++ignoredKeys_;
      continue;
    }
    // The first of repeated keys counts.
    std::string name = KeyIndexName(current, key);
    if (keyIndex_.count(name) != 0) continue;
    ++keys;
    std::vector<IniEntry>& entries = groups_[current].entries;
    // The size before push_back is the place the new entry will get, so the index must be written
    // first.
    keyIndex_.emplace(std::move(name), entries.size());
    entries.push_back({std::string(key), std::string(TrimIni(line.substr(eq + 1)))});
  }
}

std::string IniFile::Serialise() const {
  std::string out = "\xEF\xBB\xBF\r\n";
  for (const auto& g : groups_) {
    out += "[" + g.name + "]\r\n";
    for (const auto& e : g.entries) out += e.key + " = " + e.value + "\r\n";
  }
  return out;
}

// Group 3 and key "Name" give "3 NAME". The number holds no space, so the first space ends it and
// two different pairs cannot give the same text.
std::string IniFile::KeyIndexName(size_t group, std::string_view key) {
  return std::to_string(group) + " " + UpperAscii(key);
}

size_t IniFile::GroupIndex(std::string_view group) const {
  auto found = groupIndex_.find(UpperAscii(group));
  return found == groupIndex_.end() ? SIZE_MAX : found->second;
}

size_t IniFile::AddGroup(std::string_view group) {
  // emplace changes nothing when the name is there, so a group keeps its first spelling and place.
  auto [found, added] = groupIndex_.emplace(UpperAscii(group), groups_.size());
  if (added) groups_.push_back({std::string(group), {}});
  return found->second;
}

// Takes SIZE_MAX as well, so the result of GroupIndex can be passed straight in. The pointer holds
// until the group gains an entry or the file is parsed again.
const IniEntry* IniFile::FindEntry(size_t group, std::string_view key) const {
  if (group == SIZE_MAX) return nullptr;
  auto found = keyIndex_.find(KeyIndexName(group, key));
  return found == keyIndex_.end() ? nullptr : &groups_[group].entries[found->second];
}

const IniGroup* IniFile::FindGroup(std::string_view group) const {
  size_t index = GroupIndex(group);
  return index == SIZE_MAX ? nullptr : &groups_[index];
}

// The reference may dangle once another group is added, since groups_ can then move in memory.
IniGroup& IniFile::Group(std::string_view group) { return groups_[AddGroup(group)]; }

// Leaves value untouched when it returns false.
bool IniFile::Get(std::string_view group, std::string_view key, std::string& value) const {
  const IniEntry* entry = FindEntry(GroupIndex(group), key);
  if (!entry) return false;
  value = entry->value;
  return true;
}

std::string IniFile::GetText(std::string_view group, std::string_view key,
                             std::string_view fallback) const {
  std::string v;
  return Get(group, key, v) ? v : std::string(fallback);
}

// The fallback stands in for a missing key only; a key whose text is no number gives 0.
int64_t IniFile::GetInt(std::string_view group, std::string_view key, int64_t fallback) const {
  std::string v;
  return Get(group, key, v) ? ParseIniInt(v) : fallback;
}

double IniFile::GetDouble(std::string_view group, std::string_view key, double fallback) const {
  std::string v;
  return Get(group, key, v) ? ParseIniDouble(v) : fallback;
}

void IniFile::Set(std::string_view group, std::string_view key, std::string_view value) {
  size_t index = AddGroup(group);
  std::vector<IniEntry>& entries = groups_[index].entries;
  // A key already there keeps its place and spelling and gets only the new value.
  auto [found, added] = keyIndex_.emplace(KeyIndexName(index, key), entries.size());
  if (added) entries.push_back({std::string(key), std::string(value)});
  else entries[found->second].value = std::string(value);
}

void IniFile::SetInt(std::string_view group, std::string_view key, int64_t value) {
  Set(group, key, std::to_string(value));
}

void IniFile::SetDouble(std::string_view group, std::string_view key, double value) {
  Set(group, key, FormatIniDouble(value));
}

int64_t ParseIniInt(std::string_view text) {
  text = TrimIni(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  uint64_t magnitude = 0;
  bool overflow = false;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // At or below this bound, ten times the magnitude plus a 9 still fits 64 bits. Beyond it the
    // number is far outside the signed range anyway, so only the flag matters.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - 9) / 10) overflow = true;
    if (!overflow) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
  }
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (negative) {
    // The negative side reaches one further than the positive. That magnitude does not fit
    // int64_t, so the minimum is returned directly instead of being negated.
    if (overflow || magnitude > kMaxPositive + 1) return std::numeric_limits<int64_t>::min();
    return magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min()
                                         : -static_cast<int64_t>(magnitude);
  }
  if (overflow || magnitude > kMaxPositive) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(magnitude);
}

double ParseIniDouble(std::string_view text) {
  text = TrimIni(text);
  if (EqualsAsciiNoCase(text, "+Infinity") || EqualsAsciiNoCase(text, "Infinity"))
    return std::numeric_limits<double>::infinity();
  if (EqualsAsciiNoCase(text, "-Infinity")) return -std::numeric_limits<double>::infinity();
  if (EqualsAsciiNoCase(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();
  // from_chars does not accept a leading '+'.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  // Reads the longest number at the start, whatever the locale: "2.5 V" gives 2.5.
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Covers text without a number and values out of range, so "1e999" gives 0 and not infinity.
  if (result.ec != std::errc()) return 0;
  return value;
}

std::string FormatIniDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Infinity" : "-Infinity";
  char buffer[64];
  // Without a precision to_chars writes the shortest exact form, which fits well within 64
  // characters. It adds no terminating zero, so the string is built up to result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
