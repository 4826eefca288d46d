// Any text as an expression, evaluated with a few variables defined; the
// result is formatted as PRINT and STR$ would show it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ResetVariables();
  ClearError();
  ValueRecord v;
  MakeNumberValue(v, 2.5);
  StoreVariableInScope(0, u"A", 0, 0, v);
  SetStringResult(v, u"hello");
  StoreVariableInScope(0, u"S$", 1, 0, v);
  SetParseText(BytesToText(bytes));
  ValueRecord result;
  EvalExpression(result);
  if (!ErrorPending) {
    if (result.Kind() == 0) {
      (void)FormatValueForPrint(result);
      (void)FormatWithPattern(result.Number(), u"%g");
      (void)FormatStr(result.Number(), 10, -3, true, u"0");
      (void)FormatStr(result.Number(), -12, 0, false, u" ");
    }
  }
  ClearError();
  return 0;
}
