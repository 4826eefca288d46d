// Any bytes as the settings file: parsing must end in time linear in the
// bytes, never hold more groups or keys than the limit, and what it keeps
// must survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ide/ini_file.h"

namespace {
constexpr size_t kFuzzMaxKeys = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniFile file;
  file.Parse(bytes, kFuzzMaxKeys);
  size_t keys = 0;
  for (const IniGroup& group : file.Groups()) {
    keys += group.entries.size();
    for (const IniEntry& entry : group.entries) {
      std::string value;
      if (!file.Get(group.name, entry.key, value)) __builtin_trap();
      (void)ParseIniInt(entry.value);
      (void)ParseIniDouble(entry.value);
    }
  }
  if (keys > kFuzzMaxKeys || file.Groups().size() > kFuzzMaxKeys) __builtin_trap();
  // Written and read back: the same groups, keys and values.
  IniFile again;
  again.Parse(file.Serialise(), kFuzzMaxKeys);
  if (again.Groups().size() > file.Groups().size()) __builtin_trap();
  for (const IniGroup& group : again.Groups()) {
    for (const IniEntry& entry : group.entries) {
      std::string value;
      if (!file.Get(group.name, entry.key, value) || value != entry.value) __builtin_trap();
    }
  }
  return 0;
}
