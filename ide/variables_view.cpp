/*
 * Lists the program's variables, lets the user change one, and works out the value of a name in
 * the code while the program is paused. The list is built from the scope tables as rows of six
 * texts, sorted, and compared with what was last shown, so that the control is touched as little
 * as possible. A change starts from the texts of the selected row: its name and scope lead back to
 * the record, and the list is refreshed afterwards. The hover value runs the interpreter's own
 * evaluator on shared state, which is therefore saved first and put back afterwards.
 */
#include "ide/variables_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "board/pins.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/watch_rows.h"
#include "ide/windows.h"
#include "interp/expressions/corefunc_core.h"
#include "interp/statements/declarations.h"
#include "interp/values/arrays.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"

// The sorted rows as last shown, with all six fields; an equal text lets a refresh stop early.
// Clearing it alone makes the next refresh compare cell by cell, clearing VarsListKeys as well
// makes it rebuild the rows.
Text VarsListCache;
// Name and scope of the same rows in the same order. While this stays equal the rows line up with
// those on show, so values can be written in place.
Text VarsListKeys;
DialogOpenedHook ChangeValueOpenedHook = nullptr;

namespace {

bool EndsWith(const Text& t, const char16_t* tail) {
  Text s(tail);
  return t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0;
}

struct VarRow {
  // The index is also the list's column. Name (0) and scope (5) are read back from the list to
  // find the variable again, so a change to their places or spelling must be made in the Change
  // Value code too.
  Text Fields[6];  // Name, Type, Value, Pin, Use, Scope
};

Text PinUseText(int gp) {
  const PinState& p = PinTable[gp];
  switch (p.PinMode) {
    case kPinDout: return u"Output";
    case kPinDin: return p.PinIntKind != 0 ? u"Interrupt" : u"Input";
    case kPinAin: return u"Analog in";
    case kPinPwm: return p.PinIsServo ? u"Servo" : u"PWM";
    case kPinReserved: return p.PinUse;
    case kPinCounting: return u"Counting (" + CountModeName(gp) + u")";
    default: return u"Off";
  }
}

VarRow MakeRow(int level, const Text& key, const VariableRecord& r) {
  VarRow row;
  // A key such as P{} describes a structure and is shown as P. The bare name is no longer the
  // table's key, so ShowChangeValueDialog turns STRUCT rows away by their type before it looks the
  // name up.
  const bool structure = EndsWith(key, u"{}");
  row.Fields[0] = structure ? key.substr(0, key.size() - 2) : key;
  if (structure) {
    row.Fields[1] = u"STRUCT";
    row.Fields[2] = u"AS " + r.Text;
    // With two dimensions, bounds 3 and 4 and the type text T, the field reads "AS T (3, 4)".
    if (r.Dims >= 1) {
      row.Fields[2] += u" (" + IntToText(r.Bound1);
      if (r.Dims == 2) row.Fields[2] += u", " + IntToText(r.Bound2);
      row.Fields[2] += u")";
    }
  } else {
    row.Fields[1] = r.Kind == 1 ? u"STRING" : r.IsInteger ? u"INTEGER" : u"FLOAT";
    if (r.IsConstant) row.Fields[1] = u"CONST " + row.Fields[1];
    // The array test comes before the string test, so an array of strings shows its bounds and not
    // the record's text.
    if (r.Dims >= 1)
      row.Fields[2] = u"array (" + ArrayBoundsText(r) + u")";
    else if (r.Kind == 1)
      row.Fields[2] = QuotedForShow(r.Text);
    else
      row.Fields[2] = FormatRecordNumber(r);
  }
  // A variable named like a pin also shows that pin. The range check keeps the index into PinTable
  // valid for PinUseText; a pin without a positive physical number shows only its GP name.
  auto pin = PinNameMap.find(UpperCase(row.Fields[0]));
  if (pin != PinNameMap.end() && pin->second >= 0 && pin->second < kPinCount) {
    int gp = pin->second, physical = PhysicalPinOfGP(gp);
    row.Fields[3] = u"GP" + IntToText(gp);
    if (physical > 0) row.Fields[3] += u" (pin " + IntToText(physical) + u")";
    row.Fields[4] = PinUseText(gp);
  }
  row.Fields[5] = level == 0 ? Text(u"global") : ScopeTable[level].RoutineName;
  return row;
}

// A global the program declares at its top level that the run has not
// declared yet (before the run, or before the run reaches its statement).
VarRow DeclaredRow(const DeclaredGlobal& declared) {
  VarRow row;
  const bool structure = EndsWith(declared.Key, u"{}");
  row.Fields[0] = structure ? declared.Key.substr(0, declared.Key.size() - 2) : declared.Key;
  row.Fields[1] = declared.Type;
  row.Fields[2] = u"not declared yet";
  row.Fields[5] = u"global";
  return row;
}

// The rows of an array's elements that exist, as ListFirstElements gives
// them, then one row that counts the rest.
void AddElementRows(int level, const Text& descKey, const ArrayValues& a, std::vector<VarRow>& rows) {
  const int64_t more = ListFirstElements(descKey, a, [&](const Text& key, int64_t position) {
    rows.push_back(MakeRow(level, key, ElementRecord(a, position)));
  });
  if (more == 0) return;
  // For A() this row is named A(...). Element 0 only lends it a type, as its value is replaced by
  // the count on the next line.
  VarRow row = MakeRow(level, descKey.substr(0, descKey.size() - 2) + u"(...)", ElementRecord(a, 0));
  row.Fields[2] = IntToText(more) + u" more elements";
  rows.push_back(std::move(row));
}

Text JoinRow(const VarRow& row) {
  Text out;
  // The line feed separates the list's columns. It also sorts before every character a name can
  // hold, so A comes before AB in RefreshVarsPanel.
  for (int k = 0; k < 6; ++k) out += (k ? u"\n" : u"") + row.Fields[k];
  return out;
}

}  // namespace

// Visits only elements that have been made and skips the gaps between them; a negative position
// from NextMade ends the walk. The result is the number of made elements left out: with 5 made and
// a limit of 3, it would visit 3 and return 2.
int64_t ListFirstElements(const Text& descKey, const ArrayValues& a,
                          const std::function<void(const Text& key, int64_t position)>& visit) {
  // Takes the two-character ending off the array's key, so A() gives A. The key must therefore be
  // at least two characters long.
  const TextView name = TextView(descKey).substr(0, descKey.size() - 2);
  int64_t listed = 0;
  for (int64_t p = a.NextMade(0); p >= 0 && listed < kMostListedElements; p = a.NextMade(p + 1), ++listed) {
    Text key;
    BuildElementKey(key, name, a, p);
    visit(key, p);
  }
  return a.MadeCount() - listed;
}

// Does one of three amounts of work: nothing when the rows are the same, single cells when only
// other fields differ, and a full rebuild when names, scopes or their order differ. The watch rows
// are refreshed first, even while the variables list is hidden.
void RefreshVarsPanel() {
  RefreshWatchRows();
  if (!ShowVars || !plat::IsControl(kVarsList)) return;
  std::vector<VarRow> rows;
  // The second test keeps the index inside ScopeTable if ScopeLevel reaches kScopeCount.
  for (int level = 0; level <= ScopeLevel && level < kScopeCount; ++level)
    for (auto& [key, record] : ScopeTable[level].Variables.Records()) {
      rows.push_back(MakeRow(level, key, *Resolved(&record)));
      if (record.Elements) AddElementRows(level, key, *record.Elements, rows);
    }
  // Once level 0 has a record under the declared key, the real row takes the place of this one, so
  // a global is not listed twice.
  for (const DeclaredGlobal& declared : DeclaredGlobals)
    if (ScopeTable[0].Variables.count(declared.Key) == 0) rows.push_back(DeclaredRow(declared));
  std::vector<Text> joined(rows.size());
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    joined[i] = JoinRow(rows[i]);
    order[i] = i;
  }
  std::vector<Text> upper(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) upper[i] = UpperCase(joined[i]);
  // Indexes are sorted, not rows, by capitals made once beforehand. Equal rows keep the order in
  // which they were collected.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return upper[a] < upper[b]; });
  Text cache, keys;
  for (size_t i : order) {
    cache += joined[i] + u"\r";
    keys += rows[i].Fields[0] + u"|" + rows[i].Fields[5] + u"\r";
  }
  const int count = static_cast<int>(order.size());
  // An emptied cache matches a program with no variables: the list may still
  // show the last run's rows then.
  if (cache == VarsListCache && plat::CountControlItems(kVarsList) == count) return;
  VarsListCache = cache;
  if (keys == VarsListKeys && plat::CountControlItems(kVarsList) == count) {
    // Column 0 is left out because equal keys already mean equal names. Writing only the cells
    // that differ keeps the selection and avoids needless repainting.
    for (int r = 0; r < count; ++r)
      for (int c = 1; c < 6; ++c) {
        std::string text = TextToUtf8(rows[order[r]].Fields[c]);
        if (plat::GetControlItemText(kVarsList, r, c) != text) plat::SetControlItemText(kVarsList, r, text, c);
      }
    return;
  }
  VarsListKeys = keys;
  // Redrawing must be switched on again at the end, so no return may be added between here and
  // there.
  plat::SetControlRedraw(kVarsList, false);
  // The selection is remembered by name and scope and read before the list is emptied, because
  // after the rebuild the same row number may stand for another variable. If the variable is gone
  // nothing is selected; if several rows share name and scope, the last one is.
  int selected = plat::GetControlState(kVarsList);
  std::string selectedKey;
  if (selected >= 0 && selected < plat::CountControlItems(kVarsList))
    selectedKey = plat::GetControlItemText(kVarsList, selected, 0) + "|" +
                  plat::GetControlItemText(kVarsList, selected, 5);
  plat::ClearControlItems(kVarsList);
  int reselect = -1;
  for (int r = 0; r < count; ++r) {
    const VarRow& row = rows[order[r]];
    plat::AddControlItem(kVarsList, -1, TextToUtf8(joined[order[r]]));
    if (!selectedKey.empty() && TextToUtf8(row.Fields[0] + u"|" + row.Fields[5]) == selectedKey) reselect = r;
  }
  if (reselect >= 0) {
    plat::SetControlState(kVarsList, reselect);
    plat::EnsureItemVisible(kVarsList, reselect);
  }
  plat::SetControlRedraw(kVarsList, true);
}

// ---- Change Value ----------------------------------------------------------------

bool AskChangeValue(const std::string& prompt, const std::string& current, std::string& answer) {
  // Made once and hidden between uses, like the system's other windows.
  if (!plat::IsWindow(kChangeValueWindow)) {
    if (!plat::OpenWindow(kChangeValueWindow, 0, 0, 360, 110, "Vantrel - Change Value",
                          plat::WindowDialog | plat::WindowHidden | plat::WindowCentreParent, kMainWindow))
      return false;
    plat::UseWindowControls(kChangeValueWindow);
    plat::CreateText(kChangeValuePrompt, 10, 10, 340, 20, "");
    plat::CreateStringField(kChangeValueField, 10, 34, 340, 24, "");
    plat::CreateButton(kChangeValueOk, 190, 72, 76, 26, "OK");
    plat::CreateButton(kChangeValueCancel, 274, 72, 76, 26, "Cancel");
    // Enter and Escape arrive as menu events with these numbers, not as button events, so the loop
    // below has to look for both kinds.
    plat::AddKeyboardShortcut(kChangeValueWindow, plat::KeyReturn, kChangeValueEnterKey);
    plat::AddKeyboardShortcut(kChangeValueWindow, plat::KeyEscape, kChangeValueEscKey);
  }
  plat::SetControlText(kChangeValuePrompt, prompt);
  plat::SetControlText(kChangeValueField, current);
  plat::ShowWindow(kChangeValueWindow, true);
  plat::SetControlFocus(kChangeValueField);
  plat::SelectAllText(kChangeValueField);
  // Must be called before the loop, which does not end until the dialog is answered or its window
  // is gone.
  if (ChangeValueOpenedHook) ChangeValueOpenedHook();
  // Modal: events of other windows are dropped until the dialog is answered.
  int result = -1;
  // The result is 1 for OK or Enter and 0 for Cancel, Escape or closing the window. If the window
  // disappears it stays -1, which counts as cancelled; answer is written only for 1.
  while (result < 0 && plat::IsWindow(kChangeValueWindow)) {
    plat::Event e = plat::WaitEvent(-1);
    if (e.kind == plat::EventKind::Control && e.type == plat::ControlEventType::Change &&
        (e.control == kChangeValueOk || e.control == kChangeValueCancel))
      result = e.control == kChangeValueOk ? 1 : 0;
    else if (e.kind == plat::EventKind::Menu && e.window == kChangeValueWindow &&
             (e.menu == kChangeValueEnterKey || e.menu == kChangeValueEscKey))
      result = e.menu == kChangeValueEnterKey ? 1 : 0;
    else if (e.kind == plat::EventKind::CloseWindow && e.window == kChangeValueWindow)
      result = 0;
  }
  if (result == 1) answer = plat::GetControlText(kChangeValueField);
  plat::ShowWindow(kChangeValueWindow, false);
  return result == 1;
}

namespace {

// Turns the text of the scope column back into a level, trying the routines from the innermost
// level outwards. Gives -1 when no level in use carries that name, and callers then do nothing.
int ScopeOfText(const Text& scopeText) {
  if (scopeText == u"global") return 0;
  for (int level = std::min(ScopeLevel, kScopeCount - 1); level >= 1; --level)
    if (ScopeTable[level].RoutineName == scopeText) return level;
  return -1;
}

}  // namespace

// Looks the variable up again from the row's texts, so one that no longer exists is quietly left
// alone. The caller must already have turned away constants, whole arrays and structures, as
// ShowChangeValueDialog does.
void ApplyChangeValue(const Text& name, const Text& scopeText, const std::string& answer, bool cancelled) {
  const int scope = ScopeOfText(scopeText);
  if (scope < 0) return;
  auto it = ScopeTable[scope].Variables.find(name);
  if (it == ScopeTable[scope].Variables.end()) return;
  const VariableRecord& r = *Resolved(&it->second);
  if (cancelled) return;
  const std::string current = r.Kind == 1 ? TextToUtf8(r.Text) : TextToUtf8(FormatRecordNumber(r));
  // The text is formed just as the dialog's starting text was, so OK on an untouched field changes
  // nothing, and a float keeps any digits its shown form leaves out.
  if (answer == current) return;
  // (An element is shown as a copy: the change goes to the element itself.)
  const VarRef target = ScopeTable[scope].Variables.Ref(name);
  if (!target) return;
  if (r.Kind == 1) {
    // A refused text may raise an interpreter error. It is cleared only if none was pending
    // before, so that an error of the program itself survives.
    const bool errorBefore = ErrorPending;
    if (!target.SetText(BytesToText(answer))) {
      if (!errorBefore) ClearError();
      return;
    }
  } else {
    // Only numbers ignore an empty answer; a string variable can be emptied.
    if (answer.empty()) return;
    if (!r.IsInteger) {
      target.SetFloat(LeadingDecimal(answer));
    } else {
      // An integer keeps every digit typed; a fraction rounds halves away
      // from zero; a number no integer can hold leaves the variable as it was.
      ValueRecord typed;
      ValOfText(BytesToText(answer), typed);
      // A double holds every whole number exactly only up to 2^53, so an answer read as an integer
      // is stored directly. The rounded value serves the rest: 2.5 becomes 3 and -2.5 becomes -3.
      const double whole = std::round(typed.Number());
      if (typed.IsInteger()) target.SetInteger(typed.Integer());
      else if (InInt64Range(whole)) target.SetInteger(int64_t(whole));
      else return;
    }
  }
  SetStatus(TextToUtf8(name) + " changed to " + answer);
  VarsListCache.clear();
  RefreshVarsPanel();
}

void ShowChangeValueDialog() {
  if (!plat::IsControl(kVarsList)) return;
  int row = plat::GetControlState(kVarsList);
  if (row < 0 || row >= plat::CountControlItems(kVarsList)) return;
  Text name = BytesToText(plat::GetControlItemText(kVarsList, row, 0));
  Text type = BytesToText(plat::GetControlItemText(kVarsList, row, 1));
  Text scopeText = BytesToText(plat::GetControlItemText(kVarsList, row, 5));
  const int scope = ScopeOfText(scopeText);
  if (scope < 0) return;
  const std::string refusal =
      " can't be changed here (a constant, an array or a structure: change its elements)";
  if (type == u"STRUCT") {
    SetStatus(TextToUtf8(name) + refusal);
    return;
  }
  // A global that is not declared yet has a row but no record, so it ends here without a message
  // unless its STRUCT type was refused above.
  auto it = ScopeTable[scope].Variables.find(name);
  if (it == ScopeTable[scope].Variables.end()) return;
  if (it->second.IsConstant || it->second.Dims > 0) {
    SetStatus(TextToUtf8(name) + refusal);
    return;
  }
  const VariableRecord& r = *Resolved(&it->second);
  std::string current = r.Kind == 1 ? TextToUtf8(r.Text) : TextToUtf8(FormatRecordNumber(r));
  std::string answer;
  bool ok = AskChangeValue("New value for " + TextToUtf8(name) + ":", current, answer);
  ApplyChangeValue(name, scopeText, answer, !ok);
}

// ---- Hover values ------------------------------------------------------------------

namespace {

bool IsNameChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'.';
}

bool IsProgramRoutine(const Text& upperName) { return SubMap.count(upperName) != 0; }

// Built-in functions that only compute from their arguments.
const std::set<Text>& PureFunctions() {
  // Names are in capitals and carry their type sign, as IsSideEffectFree looks them up. Add a
  // function only if it changes nothing and reads nothing but its arguments; one that is missing
  // merely gets no hover value.
  static const std::set<Text> names = {
      u"ABS",   u"ACOS",   u"ASIN",   u"ATN",    u"ATAN2", u"COS",   u"SIN",    u"TAN",   u"EXP",
      u"LOG",   u"SQR",    u"INT",    u"FIX",    u"CINT",  u"SGN",   u"DEG",    u"RAD",   u"MAX",
      u"MIN",   u"LEN",    u"LEFT$",  u"RIGHT$", u"MID$",  u"UCASE$", u"LCASE$", u"CHR$", u"ASC",
      u"STR$",  u"VAL",    u"HEX$",   u"OCT$",   u"BIN$",  u"SPACE$", u"STRING$", u"INSTR", u"FIELD$",
      u"BOUND", u"LTRIM$", u"RTRIM$", u"TRIM$",  u"PI"};
  return names;
}

bool IsOperatorWord(const Text& upper) {
  return upper == u"AND" || upper == u"OR" || upper == u"XOR" || upper == u"NOT" || upper == u"MOD" ||
         upper == u"INV";
}

// The key must be in capitals, and an array is asked for with its () ending.
bool VariableExists(const Text& key) {
  for (int level = std::min(ScopeLevel, kScopeCount - 1); level >= 0; --level)
    if (ScopeTable[level].Variables.count(key)) return true;
  return false;
}

}  // namespace

// Scans the text once and refuses any name it does not know. Arguments need no recursion: after a
// name the scan goes on at its bracket, so A(F(2)) passes A as an array and is then refused at F,
// unless F is an array or a listed function.
bool IsSideEffectFree(const Text& expr) {
  size_t i = 0;
  const size_t n = expr.size();
  while (i < n) {
    char16_t c = expr[i];
    if (c == u'"') {
      // A doubled quote needs no case of its own: "a""b" is passed as two strings side by side. A
      // string without an end is refused.
      size_t close = expr.find(u'"', i + 1);
      if (close == Text::npos) return false;
      i = close + 1;
    } else if (c == u'&' || (c >= u'0' && c <= u'9')) {
      // In 1.5E-3 the first loop stops at the point, the second takes 5E, and the sign and the 3
      // follow as the exponent. Letters are taken along, so &HFF is one number.
      ++i;
      while (i < n && (IsNameChar(expr[i]) && expr[i] != u'.')) ++i;
      if (i < n && expr[i] == u'.') {
        ++i;
        while (i < n && IsNameChar(expr[i]) && expr[i] != u'.') ++i;
      }
      // An exponent's sign belongs to the number.
      if (i < n && (expr[i] == u'+' || expr[i] == u'-') && (expr[i - 1] == u'E' || expr[i - 1] == u'e')) {
        ++i;
        while (i < n && expr[i] >= u'0' && expr[i] <= u'9') ++i;
      }
    } else if (IsNameChar(c)) {
      size_t start = i;
      while (i < n && IsNameChar(expr[i])) ++i;
      if (i < n && (expr[i] == u'$' || expr[i] == u'%' || expr[i] == u'!')) ++i;
      Text upper = UpperCase(expr.substr(start, i - start));
      size_t next = i;
      while (next < n && expr[next] == u' ') ++next;
      const bool call = next < n && expr[next] == u'(';
      // These refusals come before the array test, so an array that shares such a name does not
      // let it through.
      if (IsProgramRoutine(upper) || upper == u"INKEY$" || upper == u"RND" || upper == u"EVAL") return false;
      if (IsOperatorWord(upper)) continue;
      if (call) {
        // A name before a bracket is an array element if the array exists, otherwise it must be a
        // listed function. PI is accepted only without a bracket.
        if (VariableExists(upper + u"()")) continue;
        if (PureFunctions().count(upper) && upper != u"PI") continue;
        return false;
      }
      if (VariableExists(upper)) continue;
      if (upper == u"PI") continue;
      return false;
    } else if (c == u'$' || c == u'%' || c == u'!' || c == u'@' || c == u'#' || c == u'{' || c == u'}') {
      return false;
    } else {
      ++i;
    }
  }
  return true;
}

// Finds the name at a text position, widens it to an array element or call if a bracket follows,
// and evaluates it in the paused program. Whatever cannot be shown gives an empty text; wordStart
// may have been set by then, so it counts only together with a tip.
std::string HoverValueText(int pos, int* wordStart) {
  plat::ScintillaView* ed = plat::Scintilla(kCodeEditor);
  if (!ed || pos < 0 || RunState == kStopped || !Paused) return {};
  const int line = ed->LineFromPosition(pos);
  const int lineStart = ed->PositionFromLine(line);
  Text text = BytesToText(ed->GetTextRange(lineStart, ed->GetLineEndPosition(line)));
  // Editor positions count bytes while the text here is indexed by character, so the column is the
  // length of the converted text before pos. PositionRelative makes the way back for wordStart.
  const size_t column = BytesToText(ed->GetTextRange(lineStart, pos)).size();
  if (column > text.size()) return {};
  size_t start = column, end = column;
  while (start > 0 && IsNameChar(text[start - 1])) --start;
  while (end < text.size() && IsNameChar(text[end])) ++end;
  if (start == end || (text[start] >= u'0' && text[start] <= u'9')) return {};
  if (end < text.size() && (text[end] == u'$' || text[end] == u'%' || text[end] == u'!')) ++end;
  Text word = text.substr(start, end - start);
  if (wordStart) *wordStart = ed->PositionRelative(lineStart, static_cast<int>(start));
  Text upperWord = UpperCase(word);
  if (IsProgramRoutine(upperWord) || upperWord == u"INKEY$" || upperWord == u"RND") return {};
  Text expr = word;
  if (end < text.size() && text[end] == u'(') {
    int depth = 0;
    size_t k = end;
    for (; k < text.size(); ++k) {
      // For A(B(1),2)+C the depth runs 1, 2, 1, 0 and the expression becomes A(B(1),2). A bracket
      // that is not closed on this line gives no tip.
      if (text[k] == u'(') ++depth;
      if (text[k] == u')' && --depth == 0) break;
    }
    if (depth != 0 || k >= text.size()) return {};
    expr = text.substr(start, k + 1 - start);
  }
  Text upperExpr = UpperCase(expr);
  // This finds the letters anywhere, so a longer name that contains RND gives no tip either.
  if (upperExpr.find(u"INKEY$") != Text::npos || upperExpr.find(u"RND") != Text::npos) return {};
  // Blanks part the expression into words: A(F$(2)) leaves A, F$ and 2. Each is looked up among
  // the program's routines, since a call would run program code.
  Text blanked = upperExpr;
  for (auto& ch : blanked)
    if (!((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'.' || ch == u'$' ||
          ch == u'%' || ch == u'!'))
      ch = u' ';
  size_t p = 0;
  while (p < blanked.size()) {
    while (p < blanked.size() && blanked[p] == u' ') ++p;
    size_t q = p;
    while (q < blanked.size() && blanked[q] != u' ') ++q;
    if (q > p && IsProgramRoutine(blanked.substr(p, q - p))) return {};
    p = q;
  }
  // Only what cannot change the paused program is evaluated.
  if (!IsSideEffectFree(expr)) return {};

  // The evaluator works on the same globals as the paused program. Each one saved here must be put
  // back below, before any return, or the program would go on with the hover's parse position or
  // error.
  ParseCursor cursor = SaveParseCursor();
  const bool errorPending = ErrorPending;
  const Text errorMessage = ErrorMessage;
  const int errorStatement = ErrorStatement;
  const Text lastKey = LastRefKey;
  const int lastScope = LastRefScope;
  const auto watchElements = WatchLastElement;
  const int depth = ExpressionDepth;
  size_t sizes[kScopeCount];
  for (int level = 0; level < kScopeCount; ++level) sizes[level] = ScopeTable[level].Variables.size();
  std::vector<std::vector<Text>> keysBefore(kScopeCount);
  for (int level = 0; level <= ScopeLevel && level < kScopeCount; ++level)
    for (const auto& kv : ScopeTable[level].Variables) keysBefore[level].push_back(kv.first);

  // Cleared so that the test after the evaluation sees only an error of this expression, not one
  // already pending.
  ErrorPending = false;
  SetParseText(expr);
  ValueRecord value;
  EvalExpression(value);
  SkipSpaces();
  // The parser must also have passed the end of the text; a value followed by something unread is
  // not shown.
  const bool ok = !ErrorPending && ParsePos > ParseEnd;

  // Reading an element that was never written makes its record: take such
  // records away again so the hover leaves the variables as they were.
  for (int level = 0; level <= ScopeLevel && level < kScopeCount; ++level) {
    auto& map = ScopeTable[level].Variables;
    // An unchanged count means that nothing was added at this level, which spares building the set
    // of old keys.
    if (map.size() == sizes[level]) continue;
    std::set<Text> before(keysBefore[level].begin(), keysBefore[level].end());
    for (auto it = map.begin(); it != map.end();) it = before.count(it->first) ? std::next(it) : map.erase(it);
  }
  RestoreParseCursor(cursor);
  ErrorPending = errorPending;
  ErrorMessage = errorMessage;
  ErrorStatement = errorStatement;
  LastRefKey = lastKey;
  LastRefScope = lastScope;
  WatchLastElement = watchElements;
  ExpressionDepth = depth;
  // Tested only after everything is restored, so a failed evaluation leaves no trace either.
  if (!ok) return {};
  Text tip = expr + u" = " + (value.Kind() == 1 ? QuotedForShow(value.Str()) : FormatValue(value));
  if (tip.size() > 200) tip = tip.substr(0, 200) + u" ...";
  return TextToUtf8(tip);
}

void ShowHoverValue(int pos) {
  int wordStart = pos;
  std::string tip = HoverValueText(pos, &wordStart);
  plat::ScintillaView* ed = plat::Scintilla(kCodeEditor);
  if (tip.empty() || !ed) return;
  ed->CallTipShow(wordStart, tip);
}

// Both texts are cleared together, so the next refresh that has rows to show rebuilds the list
// instead of matching old ones.
void ResetVariablesView() {
  VarsListCache.clear();
  VarsListKeys.clear();
  ChangeValueOpenedHook = nullptr;
}
