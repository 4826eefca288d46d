// MMBasic colouring of the code editor: the keyword table, the line styler
// and the list of the program's own SUB and FUNCTION names.
#include <algorithm>
#include <cctype>

#include "board/board_list.h"
#include "ide/editor.h"
#include "interp/program/loader.h"
#include "platform/scintilla_view.h"

// BuildKeywordStyles fills this table and StyleLineBytes looks words up in it. RebuildSubList
// leaves out names found here, so the table has to be built before the SUB list.
std::unordered_map<std::string, int> KeywordStyleMap;
std::map<std::string, std::string> SubSpellings;
std::map<std::string, int> SubDefinitionLine;
// In this file a rebuild with fromTyping false writes this map. A rebuild while typing just
// compares against it.
std::map<std::string, std::string> KnownSubSpellings;
std::vector<std::string> SubsToRecase;

namespace {

// Each literal but the last ends in a space, because the compiler joins them and two words would
// otherwise run together. A repeated word such as PWM does no harm.
const char* const kBuiltInCommands =
    "LOCATION SYNC BITBANG WII CAMERA MEMORY REFRESH POKE FLAG FLAGS FLUSH ONEWIRE DEVICE LCD I2CLCD "
    "BITSTREAM PIO MODE STEPPER FRAMEBUFFER SPRITE GUI ARC BACKLIGHT PLAY BLIT DEFINEFONT PIXEL BOX RBOX "
    "CIRCLE TRIANGLE POLYGON TEXT COLOUR COLOR FONT WEB TYPE STRUCT VAR WATCHDOG EXECUTE CLEAR ERASE TRACE "
    "TEMPR IR RTC ADC NEW LIST SAVE LOAD RUN CHAIN EDIT AUTOSAVE XMODEM YMODEM ZMODEM UPDATE FLASH LIBRARY "
    "CPU MID$ BYTE BIT LMID LONGSTRING DATE$ TIME$ REDIM SORT MATH ARRAY WS2812 KEYPAD OPEN CLOSE SEEK FILES KILL "
    "RENAME COPY MKDIR RMDIR CHDIR DRIVE I2C I2C2 SPI SPI2 SERVO DATA READ RESTORE ON ERROR IRETURN SETTICK "
    "PWM PULSE PORT INPUT LINE CONTINUE STATIC OPTION PRINT PAUSE DIM LOCAL CONST LET INC CAT CLS RANDOMIZE "
    "SETPIN PIN GOTO GOSUB RETURN IF ELSEIF ELSE ENDIF END SELECT CASE DO LOOP WHILE WEND FOR NEXT EXIT SUB "
    "FUNCTION CALL REM TIMER THEN TO STEP AND OR NOT INV XOR MOD AS INTEGER FLOAT STRING UNTIL EXPLICIT DEFAULT "
    "NONE BASE DIN DOUT PULLUP PULLDOWN OFF ON IS AIN PWM INTH INTL INTB SKIP ABORT IGNORE CLEAR OUTPUT "
    "APPEND RANDOM FILE DIR ALL WRITE CHECK COM1 COM2 SLAVE";

// Words also in the command list, such as PIXEL and TIMER, end up with the function style because
// this list is added second and overwrites them.
const char* const kBuiltInFunctions =
    "DEVICE PEEK VARADDR KEYDOWN FLAG CALL PIO GPS PIXEL TOUCH SPRITE RGB MM.FONTWIDTH MM.FONTHEIGHT JSON$ "
    "MM.MESSAGE$ MM.TOPIC$ MM.ADDRESS$ STRUCT TEMPR BYTE EVAL BIN2STR$ STR2BIN BOUND LLEN LGETBYTE LGETSTR$ "
    "LINSTR LCOMPARE LINPUT BIT CHOICE FIELD$ ACOS ASIN ATAN2 OCT$ BASE$ TRIM$ DATETIME$ EPOCH DAY$ POS TAB "
    "MATH PULSIN DISTANCE MM.INFO MM.INFO$ MM.VER MM.DEVICE$ MM.ERRLINE MM.CMDLINE$ MM.SUPPLY MM.WIDTH "
    "MM.HEIGHT MM.HPOS MM.VPOS MM.WATCHDOG MM.FLAGS MM.PERSISTENT MM.DISPLAY MM.HRES MM.VRES EOF LOC LOF INPUT$ "
    "DIR$ CWD$ SPI SPI2 MM.I2C FORMAT$ PORT ABS INT FIX CINT SGN SQR SIN COS TAN ATN EXP LOG RND PI MAX MIN "
    "RAD DEG LEN LEFT$ RIGHT$ MID$ UCASE$ LCASE$ STR$ VAL CHR$ ASC INSTR SPACE$ STRING$ HEX$ BIN$ DATE$ "
    "TIME$ TIMER INKEY$ PIN";

// The closing zero is handled like a space, so the last word is stored too. Words go in as
// written, so the lists must be upper case to match the upper-cased lookups.
void AddWords(const char* list, int style) {
  std::string word;
  for (const char* p = list;; ++p) {
    if (*p == ' ' || *p == '\0') {
      if (!word.empty()) KeywordStyleMap[word] = style;
      word.clear();
      if (*p == '\0') break;
    } else {
      word.push_back(*p);
    }
  }
}

inline bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// The dot counts as part of a name, so MM.HRES is looked up as one word.
inline bool IsNameChar(unsigned char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '.'; }
inline bool IsOperator(unsigned char c) {
  switch (c) {
    case '+': case '-': case '*': case '/': case '\\': case '^': case '=': case '<': case '>':
    case '(': case ')': case ',': case ';': case ':':
      return true;
    default:
      return false;
  }
}

std::string UpperAscii(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return u;
}

}  // namespace

// Walks the line once, left to right. The emitted lengths must add up to the size of the line,
// since StyleOneLine applies them one after another from the line's start; a branch that moved p
// without emitting as much would shift the colours after it.
void StyleLineBytes(std::string_view bytes, const std::function<void(int, int)>& emit) {
  const size_t n = bytes.size();
  // Reading past the end gives 0, which is no letter, digit or operator, so looking one byte ahead
  // needs no bounds check.
  const auto at = [&](size_t i) -> unsigned char { return i < n ? static_cast<unsigned char>(bytes[i]) : 0; };
  // True at the start of the line and after a colon. Strings, numbers and words clear it but
  // spaces do not, so an indented label is still recognised.
  bool statementStart = true;
  std::string upper;  // reused for every word
  size_t p = 0;
  while (p < n) {
    unsigned char c = at(p), next = at(p + 1);
    if (c == '\'') {
      emit(static_cast<int>(n - p), kStyleComment);
      return;
    }
    if (c == '"') {
      // An unclosed string stops before the line end, whose bytes are then emitted one by one as
      // normal text.
      size_t e = p + 1;
      while (e < n && bytes[e] != '"' && bytes[e] != '\r' && bytes[e] != '\n') ++e;
      if (e < n && bytes[e] == '"') ++e;
      emit(static_cast<int>(e - p), kStyleString);
      statementStart = false;
      p = e;
      continue;
    }
    bool prefixed = c == '&' && (next == 'H' || next == 'h' || next == 'B' || next == 'b' || next == 'O' ||
                                 next == 'o');
    // The token runs on over name characters, so &HFF is one number of 4 bytes, while 1E+5 becomes
    // the number 1E, an operator and the number 5.
    if (IsDigit(c) || (c == '.' && IsDigit(next)) || prefixed) {
      size_t e = prefixed ? p + 2 : p;
      while (e < n && IsNameChar(static_cast<unsigned char>(bytes[e]))) ++e;
      emit(static_cast<int>(e - p), kStyleNumber);
      statementStart = false;
      p = e;
      continue;
    }
    // Bytes above 127 are not letters here, so a multi-byte character is emitted byte by byte in
    // the normal style.
    if (!IsLetter(c) && c != '_') {
      emit(1, IsOperator(c) ? kStyleOperator : kStyleNormal);
      if (c == ':') statementStart = true;
      ++p;
      continue;
    }
    size_t e = p + 1;
    while (e < n && IsNameChar(static_cast<unsigned char>(bytes[e]))) ++e;
    // One type suffix belongs to the word, as in the table's LEFT$. DefinedName takes suffixes the
    // same way, so that calls match the listed names.
    if (e < n && (bytes[e] == '$' || bytes[e] == '%' || bytes[e] == '!')) ++e;
    upper.assign(bytes.data() + p, e - p);
    for (char& ch : upper)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    // Tested on the complete word, so a name such as REMARK does not start a comment.
    if (upper == "REM") {
      emit(static_cast<int>(n - p), kStyleComment);
      return;
    }
    int style = kStyleNormal;
    // The order sets the priority: a keyword or a known SUB name followed by a colon keeps its own
    // style and does not become a label.
    auto found = KeywordStyleMap.find(upper);
    if (found != KeywordStyleMap.end())
      style = found->second;
    else if (SubSpellings.count(upper))
      style = kStyleSubName;
    else if (statementStart && at(e) == ':')
      style = kStyleLabel;
    emit(static_cast<int>(e - p), style);
    statementStart = false;
    p = e;
  }
}

namespace {

// A line's state: a /* */ comment is open at its end.
constexpr int kInBlockComment = 1;
// The lines before this one have a current state; an edit moves it back.
int blockStatesValidTo = 0;

// Whether a multi-line comment's mark leads the line, as the loader reads
// it (the line's end is no part of its text).
bool MarkLeads(std::string_view bytes, char16_t first, char16_t second) {
  const size_t end = bytes.find_last_not_of("\r\n");
  return CommentMarkLeads(BytesToText(bytes.substr(0, end == std::string_view::npos ? 0 : end + 1)), first, second);
}

// Colours one line by the state the line before left; true when its own
// state changed (the lines after it then read differently).
bool StyleOneLine(plat::ScintillaView& ed, int line) {
  // Reads the state of the line before, so lines must be handled from the top down.
  const bool inside = line > 0 && (ed.GetLineState(line - 1) & kInBlockComment);
  const std::string bytes = ed.GetLine(line);
  bool open = false;
  if (inside || MarkLeads(bytes, u'/', u'*')) {
    // From "/*" to the line starting with "*/", every line is comment.
    open = !inside || !MarkLeads(bytes, u'*', u'/');
    if (!bytes.empty()) {
      ed.StartStyling(ed.PositionFromLine(line));
      ed.SetStyling(static_cast<int>(bytes.size()), kStyleComment);
    }
  } else if (!bytes.empty()) {
    ed.StartStyling(ed.PositionFromLine(line));
    StyleLineBytes(bytes, [&ed](int length, int style) { ed.SetStyling(length, style); });
  }
  const int state = open ? kInBlockComment : 0;
  // An unchanged state returns false, which is what ends the forward pass in StyleLine.
  if (ed.GetLineState(line) == state) return false;
  ed.SetLineState(line, state);
  return true;
}

}  // namespace

// Takes the minimum, so after several edits the topmost edited line counts until StyleLine moves
// the mark forward again.
void NoteEditedLine(int line) { blockStatesValidTo = std::min(blockStatesValidTo, std::max(line, 0)); }

// The lines above are brought up to date first (a comment opened there
// colours this one), and a comment opened or closed here colours the lines
// after it again, up to the first whose state stays as it was.
void StyleLine(int line) {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed || line < 0 || line >= ed->GetLineCount()) return;
  for (int l = std::min(blockStatesValidTo, line); l < line; ++l) StyleOneLine(*ed, l);
  bool changed = StyleOneLine(*ed, line);
  int next = line + 1;
  for (; changed && next < ed->GetLineCount(); ++next) changed = StyleOneLine(*ed, next);
  // next is one past the last line handled. The maximum keeps an already higher mark, since the
  // lines beyond an unchanged state still hold.
  blockStatesValidTo = std::max(blockStatesValidTo, next);
}

bool IsBlockCommentLine(int line) {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed || line < 0 || line >= ed->GetLineCount()) return false;
  // Only a line whose state may be old is coloured again first.
  if (line >= blockStatesValidTo) StyleLine(line);
  // The closing line's own state is no longer open, so the state of the line before is needed to
  // recognise it.
  return (ed->GetLineState(line) & kInBlockComment) || (line > 0 && (ed->GetLineState(line - 1) & kInBlockComment));
}

void StyleLines(int first, int last) {
  for (int line = first; line <= last; ++line) StyleLine(line);
}

void RestyleWholeCode() {
  if (CodeEditor()) StyleLines(0, GetLineCount() - 1);
}

// Later entries overwrite earlier ones, so a board's words win over the built-in ones, and a word
// in both board lists gets the function style.
void BuildKeywordStyles() {
  KeywordStyleMap.clear();
  AddWords(kBuiltInCommands, kStyleCommand);
  AddWords(kBuiltInFunctions, kStyleFunction);
  for (const char* w : {"MM.ERRNO", "MM.ERRMSG$", "MM.I2C"}) KeywordStyleMap[w] = kStyleFunction;
  for (const auto& [word, usage] : BoardCommands) KeywordStyleMap[UpperAscii(TextToUtf8(word))] = kStyleCommand;
  for (const auto& [word, usage] : BoardFunctions) KeywordStyleMap[UpperAscii(TextToUtf8(word))] = kStyleFunction;
  RestyleWholeCode();
}

// The name defined on one trimmed line ("SUB name" / "FUNCTION name"), or
// the empty text.
static std::string DefinedName(std::string_view line) {
  // Expects a trimmed line without tabs. "Function Foo$(a)" gives "Foo$", whereas "END SUB" and a
  // name beginning with a digit give the empty text.
  size_t start;
  if (line.size() >= 4 && UpperAscii(line.substr(0, 4)) == "SUB ")
    start = 4;
  else if (line.size() >= 9 && UpperAscii(line.substr(0, 9)) == "FUNCTION ")
    start = 9;
  else
    return {};
  while (start < line.size() && line[start] == ' ') ++start;
  size_t e = start;
  while (e < line.size()) {
    unsigned char c = static_cast<unsigned char>(line[e]);
    if (IsLetter(c) || c == '_' || c == '.' || (IsDigit(c) && e > start))
      ++e;
    else
      break;
  }
  if (e == start) return {};
  if (e < line.size() && (line[e] == '$' || line[e] == '%' || line[e] == '!')) ++e;
  return std::string(line.substr(start, e - start));
}

// Returns whether the names or their spellings changed; a definition that merely moved to another
// line does not count. Without an editor the lists are left empty and the result is false.
bool RebuildSubList(bool fromTyping) {
  std::map<std::string, std::string> before;
  before.swap(SubSpellings);
  SubDefinitionLine.clear();
  SubsToRecase.clear();
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return false;
  // -1 equals no line number, so no definition counts as being at the caret.
  int caretLine = fromTyping ? ed->LineFromPosition(ed->GetCurrentPos()) : -1;

  std::string text = ed->GetText();
  // Line ends as GetCodeText gives them: CR LF and lone CR become LF.
  size_t w = 0;
  // Compacts in place, which works because w never overtakes r. A CR LF pair must become a single
  // line end, or lineNo would drift from the editor's line numbers that caretLine uses.
  for (size_t r = 0; r < text.size(); ++r) {
    if (text[r] == '\r') {
      text[w++] = '\n';
      if (r + 1 < text.size() && text[r + 1] == '\n') ++r;
    } else {
      text[w++] = text[r];
    }
  }
  text.resize(w);
  size_t pos = 0;
  int lineNo = 0;
  std::string line;
  // The <= lets an empty last line through as well; pos then becomes size + 1 and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    line.assign(text, pos, end - pos);
    for (char& c : line)
      if (c == '\t') c = ' ';
    size_t a = line.find_first_not_of(' ');
    size_t b = line.find_last_not_of(' ');
    std::string_view trimmed =
        a == std::string::npos ? std::string_view() : std::string_view(line).substr(a, b - a + 1);
    std::string name = DefinedName(trimmed);
    if (!name.empty()) {
      std::string upper = UpperAscii(name);
      // The first definition of a name wins, and later duplicates change neither its spelling nor
      // its line.
      if (!KeywordStyleMap.count(upper) && !SubSpellings.count(upper)) {
        SubSpellings[upper] = name;
        SubDefinitionLine[upper] = lineNo;
      }
    }
    pos = end + 1;
    ++lineNo;
  }

  bool changed = before != SubSpellings;
  for (const auto& [upper, spelling] : SubSpellings) {
    if (!fromTyping) {
      KnownSubSpellings[upper] = spelling;
      continue;
    }
    // The name on the caret's line may still be half typed, so it is left out until a rebuild
    // finds the caret elsewhere.
    if (SubDefinitionLine[upper] == caretLine) continue;
    auto known = KnownSubSpellings.find(upper);
    // If "foo" is known and the definition now reads "Foo", the key "FOO" is listed. The known
    // spelling stays as it is here.
    if (known == KnownSubSpellings.end() || known->second != spelling) SubsToRecase.push_back(upper);
  }
  return changed;
}
