/*
 * Turns the Break On rows of the command panel into conditions tested against variables, array
 * elements and board pins, and keeps the rows' lists, values and lights current. ReadWatchRows
 * copies the controls into WatchRows; TestWatchConditions works from that copy and compares each
 * row's value with its previous sample. RefreshWatchRows goes the other way, from scope tables and
 * pins to the controls, and rebuilds WatchPinChoices, by which a row's name is recognised as a
 * pin. After a pick in a list the refresh runs before the read, so the copy takes the text the
 * list ends up with.
 */
#include "ide/watch_rows.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/pins.h"
#include "ide/ids.h"
#include "ide/variables_view.h"
#include "interp/values/arrays.h"
#include "interp/values/format.h"
#include "interp/values/variables.h"
#include "platform/platform.h"

WatchRowState WatchRows[kWatchRowCount];
bool WatchActive = false;
// Index of the row whose light is on, or -1 when none is.
int WatchStopRow = -1;
// Maps the exact list text of a pin to its GP number. A row's name is looked up here before the
// scopes, so a text missing from this map is treated as a variable name.
std::map<Text, int> WatchPinChoices;
// The choices last put into the lists, joined by LF; RefreshWatchRows refills the lists only when
// this text differs.
Text WatchChoicesText;
Text WatchStopMessage;

namespace {

constexpr int kHeaderFont = 160;  // bold 9 point for the header's titles

bool RowControlsExist() { return plat::IsControl(kWatchVariable0) && plat::IsControl(kWatchCondition0); }

// The length test must come first: with a tail longer than the text, the unsigned subtraction
// would wrap round.
bool EndsWith(const Text& t, const char16_t* tail) {
  Text s(tail);
  return t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0;
}

// The record of a key, looked up from the current scope down to the globals.
const VariableRecord* LookUp(const Text& key, int* scopeOut = nullptr) {
  // ScopeLevel is capped at the last table so the index stays in range. The innermost match wins,
  // so a local hides a global of the same name. When nothing matches, scopeOut is left as it was.
  for (int level = std::min(ScopeLevel, kScopeCount - 1); level >= 0; --level) {
    auto it = ScopeTable[level].Variables.find(key);
    if (it != ScopeTable[level].Variables.end()) {
      if (scopeOut) *scopeOut = level;
      return Resolved(&it->second);
    }
  }
  return nullptr;
}

// Searches one scope only, so that an element is taken from the scope where its array's name was
// found and not from a like-named array in another.
const VariableRecord* LookUpIn(int scope, const Text& key) {
  auto it = ScopeTable[scope].Variables.find(key);
  return it == ScopeTable[scope].Variables.end() ? nullptr : Resolved(&it->second);
}

bool LessNoCase(const Text& a, const Text& b) { return UpperCase(a) < UpperCase(b); }

}  // namespace

// Reads the number at the start of a text and ignores what follows: "12abc" gives 12, ".5" gives
// 0.5, and a text with no leading number gives 0. Only the characters accepted here reach strtod,
// so forms it would also take, such as hexadecimal or "inf", are not read as such.
double LeadingDecimal(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // An exponent counts only if a digit follows it: "2e3x" gives 2000, while "2e+" stops before
    // the e and gives 2.
    size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
      while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
      end = k;
    }
  }
  return std::strtod(text.substr(start, end - start).c_str(), nullptr);
}

double LeadingNumber(const Text& text) { return LeadingDecimal(TextToUtf8(text)); }

// Brings WatchRows, WatchActive and WatchArrays in line with the controls. Without the controls it
// returns before touching any of them, so rows set up earlier stay valid.
void ReadWatchRows() {
  if (!RowControlsExist()) return;
  WatchActive = false;
  bool arrays = false;
  for (int i = 0; i < kWatchRowCount; ++i) {
    Text name = BytesToText(plat::GetControlText(kWatchVariable0 + i));
    int condition = plat::GetControlState(kWatchCondition0 + i);
    // A row whose Use box is off is stored with condition 0, the same as a row with no condition
    // chosen, so the test skips it.
    if (condition < 0 || plat::GetControlState(kWatchUse0 + i) == 0) condition = 0;
    Text target = TrimBlanks(BytesToText(plat::GetControlText(kWatchTarget0 + i)));
    // Blanks outside the quotes are already trimmed, those inside are kept. The size test keeps a
    // lone quote mark from counting as both ends.
    if (target.size() > 1 && target.front() == u'"' && target.back() == u'"')
      target = target.substr(1, target.size() - 2);
    WatchRowState& row = WatchRows[i];
    // Only a real edit drops the previous sample. Clearing Primed on each read would make an
    // unchanged row miss the next change.
    if (row.Name != name || row.Condition != condition || row.Target != target) {
      row.Name = name;
      row.Condition = condition;
      row.Target = target;
      row.Primed = false;
    }
    if (!row.Name.empty() && row.Condition != 0) WatchActive = true;
    if (EndsWith(row.Name, u"()")) arrays = true;
  }
  WatchArrays = arrays;
  // The light of a row that no longer holds a condition goes out.
  if (WatchStopRow >= 0 && WatchStopRow < kWatchRowCount &&
      (WatchRows[WatchStopRow].Name.empty() || WatchRows[WatchStopRow].Condition == 0))
    SetWatchStopLight(-1);
}

// Samples each active row and returns the index of the first that fires, or -1; message is written
// only in the first case. A row whose variable doesn't exist at the moment is skipped with its
// previous sample intact, so it is compared with that older value once the variable is back.
int TestWatchConditions(Text& message) {
  static const char16_t* kWords[] = {u"",
                                     u"changed",
                                     u"increased",
                                     u"decreased",
                                     u"reached the target",
                                     u"went above the target",
                                     u"went below the target",
                                     u"rising edge",
                                     u"falling edge"};
  int fired = -1;
  for (int i = 0; i < kWatchRowCount; ++i) {
    WatchRowState& row = WatchRows[i];
    // Besides skipping idle rows, this keeps Condition within the bounds of kWords, whose order
    // matches the cases of the switch below.
    if (row.Condition <= 0 || row.Condition > 8 || row.Name.empty()) continue;
    Text text;
    double number = 0;
    bool isString = false;
    Text elementKey;
    auto pin = WatchPinChoices.find(row.Name);
    if (pin != WatchPinChoices.end()) {
      number = PinValue(pin->second);
      text = FormatNumber(number);
    } else {
      int scope = 0;
      const VariableRecord* record = LookUp(row.Name, &scope);
      if (!record) continue;
      if (record->Dims == 0 && !EndsWith(row.Name, u"()")) {
        isString = record->Kind == 1;
        if (isString)
          text = record->Text;
        else {
          number = record->Number();
          text = FormatRecordNumber(*record);
        }
      } else {
        // A whole array is watched through the element recorded for it in WatchLastElement; until
        // one is recorded there is nothing to compare.
        auto last = WatchLastElement.find(row.Name);
        if (last == WatchLastElement.end()) continue;
        elementKey = last->second;
        isString = record->Kind == 1;
        const VariableRecord* element = LookUpIn(scope, elementKey);
        // An element without a record counts as 0 or as the empty string, so its first assignment
        // shows up as a change from that value.
        if (!element) {
          text = isString ? Text() : Text(u"0");
        } else if (isString) {
          text = element->Text;
        } else {
          number = element->Number();
          text = FormatRecordNumber(*element);
        }
      }
    }
    bool holds = false;
    if (isString) {
      // Strings are compared by character code. Conditions other than 5 and 6 get the equality
      // result, which matters only for condition 4.
      if (row.Condition == 5)
        holds = text > row.Target;
      else if (row.Condition == 6)
        holds = text < row.Target;
      else
        holds = text == row.Target;
    } else if (!row.Target.empty()) {
      // An empty target never holds for a number; otherwise it would be read as 0 and match a
      // variable that is 0.
      double target = LeadingNumber(row.Target);
      holds = row.Condition == 5 ? number > target : row.Condition == 6 ? number < target : number == target;
    }
    // The first sample only sets the baseline. A target already met at that point is stored in
    // WasTrue and doesn't fire until it has stopped holding and holds again.
    if (!row.Primed) {
      row.Primed = true;
    } else {
      bool fires = false;
      switch (row.Condition) {
        // The formatted texts are compared here, which serves strings and numbers alike; the
        // numeric cases below use the unformatted value.
        case 1: fires = text != row.PrevText; break;
        case 2: fires = !isString && number > row.PrevNumber; break;
        case 3: fires = !isString && number < row.PrevNumber; break;
        case 4:
        case 5:
        // Fires on the step from not holding to holding. With "went above" and target 10, the
        // samples 9, 11, 12, 8, 11 fire at both 11s but not at 12.
        case 6: fires = holds && !row.WasTrue; break;
        // An edge is a step between zero and non-zero: 0 to 5 is rising, 3 to 5 is neither. This
        // works for variables as well as pins.
        case 7: fires = !isString && row.PrevNumber == 0 && number != 0; break;
        case 8: fires = !isString && row.PrevNumber != 0 && number == 0; break;
      }
      // The first firing row supplies the message, but the loop goes on so that the later rows are
      // sampled too. A second row firing in the same pass is therefore neither reported now nor on
      // the next pass for the same change.
      if (fires && fired < 0) {
        fired = i;
        message = u"Break On: " + row.Name + u" " + kWords[row.Condition];
        if (!elementKey.empty()) message += u" at " + elementKey;
        message += u" (" + row.PrevText + u" -> " + text + u")";
        if (pin != WatchPinChoices.end()) message += u", changed on the Pico picture while this line ran";
      }
    }
    row.PrevText = text;
    row.PrevNumber = number;
    row.WasTrue = holds;
  }
  return fired;
}

// Returns the firing row counted from 1, so that 0 can mean none. WatchStopMessage keeps its
// earlier text when nothing fires.
int TestWatchRowsForLink() {
  Text message;
  int row = TestWatchConditions(message);
  if (row < 0) return 0;
  WatchStopMessage = message;
  return row + 1;
}

// Moves the light to the given row, with -1 putting it out; the canvases are redrawn only if the
// row differs.
void SetWatchStopLight(int row) {
  if (row == WatchStopRow) return;
  WatchStopRow = row;
  DrawWatchStopLights();
}

// Repaints the background of every light present, so the row that was lit before goes dark without
// being tracked.
void DrawWatchStopLights() {
  for (int i = 0; i < kWatchRowCount; ++i) {
    if (!plat::IsControl(kWatchLight0 + i) || !plat::StartDrawingCanvas(kWatchLight0 + i)) continue;
    const int w = plat::DrawingWidth(), h = plat::DrawingHeight();
    plat::DrawBox(0, 0, w, h, plat::Rgb(240, 240, 240));
    if (i == WatchStopRow) {
      plat::DrawCircle(w / 2, h / 2, 6, plat::Rgb(255, 30, 30), true);
      plat::DrawCircle(w / 2, h / 2, 6, plat::Rgb(40, 40, 40), false);
    }
    plat::StopDrawing();
  }
}

// Starts the comparisons afresh: each row takes a new baseline at its next test, and arrays wait
// until an element is recorded again. The old PrevText may stay, since an unprimed row doesn't
// look at it.
void ResetWatchState() {
  ReadWatchRows();
  SetWatchStopLight(-1);
  for (auto& row : WatchRows) row.Primed = false;
  WatchLastElement.clear();
}

// Finds the value in the same order as TestWatchConditions: pin, then variable, then the array's
// recorded element. Strings come back quoted, an unknown name gives an empty text, and an array
// with no recorded element shows its bounds.
Text FormatWatchValue(const Text& name) {
  if (name.empty()) return {};
  auto pin = WatchPinChoices.find(name);
  if (pin != WatchPinChoices.end()) return FormatNumber(PinValue(pin->second));
  int scope = 0;
  const VariableRecord* record = LookUp(name, &scope);
  if (!record) return {};
  if (EndsWith(name, u"()") || record->Dims > 0) {
    auto last = WatchLastElement.find(name);
    if (last != WatchLastElement.end()) {
      const VariableRecord* element = LookUpIn(scope, last->second);
      if (!element) return record->Kind == 1 ? Text(u"\"\"") : Text(u"0");
      return element->Kind == 1 ? QuotedForShow(element->Text) : FormatRecordNumber(*element);
    }
    return u"array (" + ArrayBoundsText(*record) + u")";
  }
  return record->Kind == 1 ? QuotedForShow(record->Text) : FormatRecordNumber(*record);
}

void RefreshWatchRows() {
  if (!RowControlsExist()) return;
  std::vector<Text> names;
  for (int level = 0; level <= ScopeLevel && level < kScopeCount; ++level)
    for (const auto& [key, record] : ScopeTable[level].Variables.Records()) {
      // The continue also passes over the elements of such a record, as they are added further
      // down.
      if (EndsWith(key, u"{}") || record.IsConstant) continue;
      names.push_back(key);
      if (record.Elements) ListFirstElements(key, *record.Elements, [&](const Text& element, int64_t) {
        names.push_back(element);
      });
    }
  std::sort(names.begin(), names.end(), LessNoCase);
  // unique drops only neighbouring repeats, so it relies on the sort above; repeats arise when
  // several scopes hold the same name.
  names.erase(std::unique(names.begin(), names.end()), names.end());

  WatchPinChoices.clear();
  std::vector<Text> named;
  bool hasName[kPinCount] = {};
  for (const auto& [pinName, gp] : PinNameMap) {
    if (gp < 0 || gp >= kPinCount) continue;
    // Marks the pin as listed under its own name, so the loop over all pins below doesn't offer it
    // a second time as a plain GP entry. A pin with two names gets two choices.
    hasName[gp] = true;
    int physical = PhysicalPinOfGP(gp);
    // A physical number of 0 means there is no header pin to show. A name LED on GP15 with
    // physical pin 20 reads "LED (pin 20, GP15)"; with 0 it reads "LED (GP15)".
    Text choice = pinName + (physical == 0 ? u" (GP" + IntToText(gp) + u")"
                                           : u" (pin " + IntToText(physical) + u", GP" + IntToText(gp) + u")");
    WatchPinChoices[choice] = gp;
    named.push_back(choice);
  }
  std::sort(named.begin(), named.end(), LessNoCase);
  std::vector<Text> choices = names;
  choices.insert(choices.end(), named.begin(), named.end());
  for (int gp = 0; gp < kPinCount; ++gp) {
    int mode = PinTable[gp].PinMode;
    // Pins that are off or reserved are left out here, though a named pin was already listed above
    // whatever its mode.
    if (mode == kPinOff || mode == kPinReserved || hasName[gp]) continue;
    int physical = PhysicalPinOfGP(gp);
    Text choice = u"GP" + IntToText(gp) +
                  (physical == 0 ? Text(u" (on-board)") : u" (pin " + IntToText(physical) + u")");
    WatchPinChoices[choice] = gp;
    choices.push_back(choice);
  }
  Text joined;
  for (size_t k = 0; k < choices.size(); ++k) joined += (k ? u"\n" : u"") + choices[k];
  if (joined != WatchChoicesText) {
    WatchChoicesText = joined;
    for (int i = 0; i < kWatchRowCount; ++i) {
      const int id = kWatchVariable0 + i;
      // The selection has to be read before the items are cleared, because it is found again by
      // its text; its position may have moved.
      std::string kept = plat::GetControlText(id);
      plat::ClearControlItems(id);
      // The blank item takes index 0, so choice k sits at k + 1. Setting a list's state to 0
      // elsewhere relies on this to empty the row.
      plat::AddControlItem(id, -1, "");
      int chosen = 0;
      for (size_t k = 0; k < choices.size(); ++k) {
        std::string c = TextToUtf8(choices[k]);
        plat::AddControlItem(id, -1, c);
        if (!kept.empty() && c == kept) chosen = int(k) + 1;
      }
      // A watched name that no scope holds at the moment (a local, or a
      // variable the next run has not made yet) stays chosen, so the row is
      // not lost without the user's doing.
      if (chosen == 0 && !kept.empty() && BytesToText(kept) == WatchRows[i].Name) {
        plat::AddControlItem(id, -1, kept);
        // The extra item comes after the blank and all choices: with 3 choices they fill 0 to 3
        // and it gets index 4.
        chosen = int(choices.size()) + 1;
      }
      plat::SetControlState(id, chosen);
    }
  }
  for (int i = 0; i < kWatchRowCount; ++i) {
    Text name = BytesToText(plat::GetControlText(kWatchVariable0 + i));
    std::string value = TextToUtf8(FormatWatchValue(name));
    // Written only when the text differs, so a repeated refresh leaves unchanged fields alone.
    if (plat::GetControlText(kWatchValue0 + i) != value) plat::SetControlText(kWatchValue0 + i, value);
    std::string index;
    if (EndsWith(name, u"()")) {
      auto last = WatchLastElement.find(name);
      if (last != WatchLastElement.end()) {
        const Text& key = last->second;
        size_t open = key.find(u'(');
        // Takes what lies between the first bracket and the last character: "A(2,3)" gives "2,3".
        if (open != Text::npos && key.size() > open + 1) index = TextToUtf8(key.substr(open + 1, key.size() - open - 2));
      }
    }
    if (plat::GetControlText(kWatchIndex0 + i) != index) plat::SetControlText(kWatchIndex0 + i, index);
  }
}

void DrawWatchHeader() {
  if (!plat::IsControl(kWatchHeader) || !plat::StartDrawingCanvas(kWatchHeader)) return;
  if (!plat::IsFont(kHeaderFont)) plat::LoadFont(kHeaderFont, "Sans Serif", 9, plat::FontBold);
  const int w = plat::DrawingWidth();
  // The first 72 pixels hold the light, Use and Clear columns; the rest is split into five. A
  // width of 572 gives columns of 100, with titles starting at 76, 176 and so on.
  // LayoutCommandPanel uses the same split, and the two must change together.
  const int column = std::max(0, (w - 72) / 5);
  const int grid = plat::Rgb(160, 160, 160), ink = plat::Rgb(0, 0, 0);
  plat::DrawBox(0, 0, w, plat::DrawingHeight(), plat::Rgb(255, 255, 255));
  plat::DrawBox(0, 0, w, 20, plat::Rgb(228, 228, 228));
  plat::DrawingFont(kHeaderFont);
  auto centreY = [](const std::string& s) { return std::max(0, (20 - plat::TextHeight(s)) / 2); };
  plat::DrawText(27, centreY("On"), "On", ink);
  const char* titles[] = {"Variable", "Current Value", "Break On...", "Target", "Index"};
  for (int k = 0; k < 5; ++k) {
    // Cuts letters off the end until the title fits with 4 pixels free on either side; in a very
    // narrow column nothing is drawn.
    std::string title = titles[k];
    while (!title.empty() && plat::TextWidth(title) > column - 8) title.pop_back();
    if (!title.empty()) plat::DrawText(72 + k * column + 4, centreY(title), title, ink);
  }
  plat::DrawLine(0, 0, w - 1, 0, grid);
  plat::DrawLine(0, 20, w - 1, 20, grid);
  for (int x : {0, 24, 48}) plat::DrawLine(x, 0, x, 20, grid);
  for (int k = 0; k <= 5; ++k) {
    // The last line would fall at the width itself, just outside the canvas, so it is pulled in by
    // one pixel.
    int x = std::min(72 + k * column, w - 1);
    plat::DrawLine(x, 0, x, 20, grid);
  }
  plat::StopDrawing();
}

void LayoutCommandPanel(int w) {
  if (!plat::IsControl(kCommandBox)) return;
  plat::ResizeControl(kCommandLabel, 0, 6, 70, 18);
  plat::ResizeControl(kCommandBox, 72, 2, std::max(40, w - 142), 24);
  plat::ResizeControl(kCommandRunButton, w - 66, 2, 66, 24);
  plat::ResizeControl(kWatchTitle, 2, 32, std::max(10, w - 4), 18);
  plat::ResizeControl(kWatchHeader, 0, 50, w, 21);
  // Drawn after the resize because the header takes its column widths from the canvas's current
  // size.
  DrawWatchHeader();
  const int c = std::max(10, (w - 72) / 5);
  for (int i = 0; i < kWatchRowCount; ++i) {
    // Rows start just below the header, which ends at 71, and are 26 pixels apart: 72, 98, 124.
    const int y = 72 + 26 * i;
    plat::ResizeControl(kWatchLight0 + i, 3, y + 3, 18, 18);
    plat::ResizeControl(kWatchUse0 + i, 29, y + 3, 18, 18);
    plat::ResizeControl(kWatchClear0 + i, 48, y + 1, 22, 22);
    const int fields[] = {kWatchVariable0, kWatchValue0, kWatchCondition0, kWatchTarget0, kWatchIndex0};
    for (int k = 0; k < 5; ++k) {
      bool list = k == 0 || k == 2;
      // Adding i to each column's first id requires the ids of a column to be consecutive.
      plat::ResizeControl(fields[k] + i, 72 + k * c, y, c - 2, list ? 24 : 23);
    }
  }
  DrawWatchStopLights();
}

void WatchControlEvent(int control, int type) {
  if (type != static_cast<int>(plat::ControlEventType::Change)) return;
  if (control >= kWatchClear0 && control < kWatchClear0 + kWatchRowCount) {
    int i = control - kWatchClear0;
    // Emptying the selection first matters: RefreshWatchRows keeps a vanished name only while the
    // control still shows it. The Use box is left as the user set it.
    plat::SetControlState(kWatchVariable0 + i, 0);
    plat::SetControlState(kWatchCondition0 + i, 0);
    plat::SetControlText(kWatchTarget0 + i, "");
    RefreshWatchRows();
    ReadWatchRows();
  } else if (control >= kWatchVariable0 && control < kWatchVariable0 + kWatchRowCount) {
    RefreshWatchRows();
    ReadWatchRows();
  } else if ((control >= kWatchCondition0 && control < kWatchCondition0 + kWatchRowCount) ||
             (control >= kWatchTarget0 && control < kWatchTarget0 + kWatchRowCount) ||
             (control >= kWatchUse0 && control < kWatchUse0 + kWatchRowCount)) {
    // A condition, target or Use change doesn't alter the lists or the shown values, so reading
    // the rows is enough.
    ReadWatchRows();
  }
}

void ClearWatchRows() {
  if (!RowControlsExist()) return;
  for (int i = 0; i < kWatchRowCount; ++i) {
    plat::SetControlState(kWatchVariable0 + i, 0);
    plat::SetControlState(kWatchCondition0 + i, 0);
    plat::SetControlText(kWatchTarget0 + i, "");
  }
  // Runs once after all rows are emptied, and before the read, as for a single row.
  RefreshWatchRows();
  ReadWatchRows();
}

// Resets the stored state without touching any control or redrawing a light. With WatchChoicesText
// empty, the next RefreshWatchRows that finds any choice fills the lists again.
void ResetWatchRowsModel() {
  for (auto& row : WatchRows) row = WatchRowState();
  WatchActive = false;
  WatchStopRow = -1;
  WatchPinChoices.clear();
  WatchChoicesText.clear();
  WatchStopMessage.clear();
  WatchArrays = false;
  WatchLastElement.clear();
}
