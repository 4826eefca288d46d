// A text file of groups and keys: "[Group]" lines, "Key = Value" lines,
// ";" comments. Names compare without regard to ASCII letter case. Kept in
// memory as ordered groups so a file can be read, changed and written whole.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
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
  void Parse(std::string_view bytes);
  // The file as written: byte-order mark, an empty line, then the groups,
  // every line ending in CR LF.
  std::string Serialise() const;

  // The group of that name, or nullptr.
  const IniGroup* FindGroup(std::string_view group) const;
  // The group of that name, appended when missing.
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
  std::vector<IniGroup> groups_;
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
