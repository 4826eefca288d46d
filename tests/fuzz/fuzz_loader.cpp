// Any bytes as a program file: decoded as the system reads text files,
// prepared into statements, DATA collected.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Text program = DecodeTextFileBytes(bytes);
  ClearError();
  PrepareProgramText(program);
  CollectDataItems();
  for (int i = 1; i <= StatementCount; ++i) (void)LineRefText(StatementTable[static_cast<size_t>(i)].SourceLine);
  (void)FormatWordList(program);
  ClearError();
  return 0;
}
