// Any bytes as a JSON text and a path: the first line is the path, the rest
// the JSON. The lookup must end with a value or the empty text, never crash
// or hang, whatever the nesting or the damage.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interp/expressions/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t newline = bytes.find('\n');
  std::string_view path = newline == std::string_view::npos ? std::string_view() : bytes.substr(0, newline);
  std::string_view json = newline == std::string_view::npos ? bytes : bytes.substr(newline + 1);
  Text jsonText = BytesToText(json);
  Text result = JsonLookup(jsonText, BytesToText(path));
  if (result.size() > 255) __builtin_trap();
  for (size_t p = 0; p < jsonText.size(); p += 97) {
    size_t end = JsonValueEnd(jsonText, p);
    if (end < p || end > jsonText.size()) __builtin_trap();
  }
  return 0;
}
