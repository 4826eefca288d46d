// LIST VARIABLES: one line per variable of the globals and the innermost call.
#include <algorithm>
#include <vector>

#include "interp/values/arrays.h"
#include "interp/run/console_model.h"
#include "interp/values/format.h"
#include "interp/values/variables.h"

// Words variable records as display lines and prints them sorted by name and type text: the
// globals first, then, inside a routine, the innermost scope under a LOCAL heading. ListVariables
// asks ScopeLines for each scope's lines; that leaves out single array elements and has
// DescribeVariable word each remaining record by the ending of its key, with number text from
// FormatRecordNumber.
Text DescribeVariable(const Text& key, const VariableRecord& record) {
  Text type = record.Kind == 1 ? u"STRING" : record.IsInteger ? u"INTEGER" : u"FLOAT";
  if (record.IsConstant) type = u"CONST " + type;
  if (key.size() > 2 && key.compare(key.size() - 2, 2, u"{}") == 0)
    return u"STRUCT " + key.substr(0, key.size() - 2) + u" AS " + record.Text;
  if (key.size() > 2 && key.compare(key.size() - 2, 2, u"()") == 0) {
    return type + u" " + key.substr(0, key.size() - 2) + u"(" + ArrayBoundsText(record) + u")";
  }
  if (record.Kind == 1) return type + u" " + key + u" = \"" + record.Text + u"\"";
  return type + u" " + key + u" = " + FormatRecordNumber(record);
}

Text FormatRecordNumber(const VariableRecord& record) {
  if (record.IsInteger) return IntToText(static_cast<long long>(record.Integer()));
  return FormatNumber(record.Number());
}

namespace {

std::vector<Text> ScopeLines(int scope) {
  std::vector<Text> lines;
  for (auto& [key, record] : ScopeTable[scope].Variables) {
    // A(3) has a bracket but does not end in (), so it is skipped; the descriptor A() stands for
    // the whole array.
    bool element = key.find(u'(') != Text::npos && !(key.size() > 2 && key.compare(key.size() - 2, 2, u"()") == 0);
    if (!element) lines.push_back(DescribeVariable(key, *Resolved(&record)));
  }
  // The map has no order of its own, so the lines are sorted, ignoring case.
  std::sort(lines.begin(), lines.end(), [](const Text& a, const Text& b) { return UpperCase(a) < UpperCase(b); });
  return lines;
}

}  // namespace

void ListVariables() {
  Text out;
  for (const Text& line : ScopeLines(0)) out += line + u"\n";
  if (ScopeLevel > 0) {
    std::vector<Text> local = ScopeLines(ScopeLevel);
    if (!local.empty()) {
      out += u"LOCAL in " + ScopeTable[ScopeLevel].RoutineName + u":\n";
      for (const Text& line : local) out += line + u"\n";
    }
  }
  if (out.empty()) out = u"No variables";
  ConsolePrintLines(0, out);
}
