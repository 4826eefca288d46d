// Any bytes as a program file, prepared and scanned for the hardware it
// uses, and every statement's text tried as a constant expression.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/hardware_scan.h"
#include "board/services.h"
#include "interp/statements/blocks.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Text program = DecodeTextFileBytes(bytes);
  ClearError();
  PrepareProgramText(program);
  MatchBlocks();
  ClearError();
  ScanHardwareUse(0);
  for (int i = 1; i <= StatementCount; ++i) {
    const Text& text = StatementTable[static_cast<size_t>(i)].Text;
    for (size_t from = 0; from <= text.size(); from += 7) (void)IsConstantExpressionAt(text, from);
  }
  ClearError();
  return 0;
}
