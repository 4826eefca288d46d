// A text file of groups and keys: "[Group]" lines, "Key = Value" lines,
// ";" comments. Names compare without regard to ASCII letter case. Kept in
// memory as ordered groups so a file can be read, changed and written whole;
// groups and keys are found through an index, so reading, looking up and
// setting take the same time however many keys the file holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct IniEntry {
  std::string key;
  std::string value;
};

struct IniGroup {
  std::string name;
  std::vector<IniEntry> entries;
};

class IniFile {
 public:
  // Parses the bytes of a file. A UTF-8 byte-order mark is dropped; without
  // it, bytes that are not valid UTF-8 are taken as Latin-1 and converted.
  // Lines may end in CR, LF or CR LF. Never fails: odd lines are skipped.
  // Once maxKeys keys are taken, the key lines after them are skipped too,
  // and counted; so are groups past maxKeys of them, with their key lines.
  void Parse(std::string_view bytes, size_t maxKeys = SIZE_MAX);
  // Key lines the last Parse skipped because maxKeys keys were taken.
  size_t IgnoredKeys() const { return ignoredKeys_; }
  // The file as written: byte-order mark, an empty line, then the groups,
  // every line ending in CR LF.
  std::string Serialise() const;

  // The group of that name, or nullptr.
  const IniGroup* FindGroup(std::string_view group) const;
  // The group of that name, appended when missing. Its entries change
  // through Set only (the index follows them).
  IniGroup& Group(std::string_view group);
  // Looks a key up in one group; false when either is missing.
  bool Get(std::string_view group, std::string_view key, std::string& value) const;

  std::string GetText(std::string_view group, std::string_view key, std::string_view fallback) const;
  int64_t GetInt(std::string_view group, std::string_view key, int64_t fallback) const;
  double GetDouble(std::string_view group, std::string_view key, double fallback) const;

  // Appends (or replaces) a key in a group.
  void Set(std::string_view group, std::string_view key, std::string_view value);
  void SetInt(std::string_view group, std::string_view key, int64_t value);
  void SetDouble(std::string_view group, std::string_view key, double value);

  const std::vector<IniGroup>& Groups() const { return groups_; }

 private:
  // The index of a key: its group's place in groups_ and its upper-case name.
  static std::string KeyIndexName(size_t group, std::string_view key);
  size_t GroupIndex(std::string_view group) const;  // SIZE_MAX when missing
  size_t AddGroup(std::string_view group);          // found or appended
  // The key's entry in a group, or nullptr.
  const IniEntry* FindEntry(size_t group, std::string_view key) const;

  std::vector<IniGroup> groups_;
  std::unordered_map<std::string, size_t> groupIndex_;  // upper-case name -> place in groups_
  std::unordered_map<std::string, size_t> keyIndex_;    // KeyIndexName -> place in the entries
  size_t ignoredKeys_ = 0;
};

bool EqualsAsciiNoCase(std::string_view a, std::string_view b);
// A whole number from the start of a value: optional sign and digits after
// leading blanks; anything else reads as 0. Clamped to the 64-bit range.
int64_t ParseIniInt(std::string_view text);
// A double as written ("+Infinity", "-Infinity", "NaN" included); text that
// does not start with a number reads as 0.
double ParseIniDouble(std::string_view text);
// Shortest text that reads back to the same double.
std::string FormatIniDouble(double value);
