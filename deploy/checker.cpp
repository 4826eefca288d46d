// The static checker: statement-level rules (quotes, brackets, command words
// against the board's sets, SUB calls) and a token scan of each statement
// (function argument counts, GOTO targets, names under OPTION EXPLICIT).
#include "deploy/checker.h"

#include <algorithm>

#include "board/board_list.h"
#include "board/devices/camera.h"
#include "board/pin_roles.h"
#include "board/pins.h"
#include "board/pio/machine.h"
#include "interp/values/arrays.h"
#include "interp/statements/blocks.h"
#include "interp/program/board_limits.h"
#include "interp/statements/calls.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/expressions/mminfo.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/statements/simmemory.h"
#include "interp/program/unsupported.h"
#include "interp/values/variables.h"
#include "interp/program/word_lists.h"
#include "media/display/framebuffers.h"
#include "media/display/text.h"
#include "media/services.h"

std::vector<CheckProblem> ProblemList;
int DeployCheckMode = 0;
std::unordered_set<Text> KnownWords;
CheckerEditorHooks CheckerHooks;
void (*CheckBlockPairing)() = nullptr;

const Text ArityTable =
    u"|PI=0,0|CWD$=0,0|DATE$=0,0|TIME$=0,0|TIMER=0,0|INKEY$=0,0|RND=0,1|DIR$=0,2"
    u"|KEYDOWN=1,1|FLAG=1,1|GPS=1,1|TOUCH=1,1|EVAL=1,1|LLEN=1,1|ACOS=1,1|ASIN=1,1|DATETIME$=1,1"
    u"|EPOCH=1,1|DAY$=1,1|TAB=1,1|MM.INFO=1,1|MM.INFO$=1,1|EOF=1,1|LOC=1,1|LOF=1,1|SPI=1,1|SPI2=1,1"
    u"|ABS=1,1|INT=1,1|FIX=1,1|CINT=1,1|SGN=1,1|SQR=1,1|SIN=1,1|COS=1,1|TAN=1,1|ATN=1,1|EXP=1,1"
    u"|LOG=1,1|RAD=1,1|DEG=1,1|LEN=1,1|UCASE$=1,1|LCASE$=1,1|VAL=1,1|CHR$=1,1|ASC=1,1|SPACE$=1,1"
    u"|PIN=1,1|DEVICE=1,2|PEEK=1,2|TEMPR=1,2|BOUND=1,2|OCT$=1,2|DISTANCE=1,2|FORMAT$=1,2|HEX$=1,2"
    u"|BIN$=1,2|SPRITE=1,3|RGB=1,3|TRIM$=1,3|STRUCT=1,4|STR$=1,4|PIO=1,10|MATH=1,8|CALL=1,99"
    u"|MAX=1,99|MIN=1,99|PIXEL=2,2|JSON$=2,2|BYTE=2,2|LGETBYTE=2,2|LCOMPARE=2,2|BIT=2,2|ATAN2=2,2"
    u"|INPUT$=2,2|LEFT$=2,2|RIGHT$=2,2|STRING$=2,2|BIN2STR$=2,3|STR2BIN=2,3|BASE$=2,3|MID$=2,3"
    u"|LINSTR=2,4|PULSIN=2,4|INSTR=2,4|PORT=2,99|LGETSTR$=3,3|LINPUT=3,3|CHOICE=3,3|FIELD$=3,4|";

// The interpreter's own list (a reference, so it is ready before any static
// initialiser of another file reads it).
const Text& CheckerFunctionNames = SimulatedFunctionList;

const Text CheckerKeywordNames =
    u"|THEN|TO|STEP|AND|OR|NOT|INV|XOR|MOD|AS|INTEGER|FLOAT|STRING|UNTIL|EXPLICIT|DEFAULT|NONE|BASE|DIN"
    u"|DOUT|PULLUP|PULLDOWN|OFF|ON|IS|ELSEIF|ENDIF|LET|STATIC|AIN|PWM|INTH|INTL|INTB|SKIP|ABORT|IGNORE"
    u"|CLEAR|MM.ERRNO|MM.ERRMSG$|INPUT|OUTPUT|APPEND|RANDOM|FILE|DIR|ALL|WRITE|READ|CHECK|OPEN|CLOSE"
    u"|COM1|COM2|I2C|I2C2|SPI|SPI2|SLAVE|NOW|PRESERVE|LENGTH|SUM|MEAN|MEDIAN|SD|MAGNITUDE|DOTPRODUCT"
    u"|LOG10|COSH|SINH|TANH|RAND|SET|SCALE|ADD|CLAMP|V_PRINT|M_PRINT|VERSION|CPUSPEED|DEVICE|PLATFORM"
    u"|CURRENT|PATH|DRIVE|SDCARD|BOOT|SOUND|TOUCH|UPTIME|HPOS|VARCNT|EXISTS|FILESIZE|PINNO|GP|AUTORUN"
    u"|INT64|UINT64|INT32|UINT32|INT16|UINT16|INT8|UINT8|SINGLE|DOUBLE|BIG|FIRMWARE|SEND|RECEIVE"
    u"|CRUNCH|OVERWRITE|ERASE|DISK|COMMANDS|FUNCTIONS|RESTART|SLEEP|START|GETTIME|SETTIME|GETREG"
    u"|SETREG|FREQUENCY|COPY|SWAP|SORT|EXTRACT|INSERT|FIND|SIZEOF|OFFSET|TYPE|SAVE|LOAD|RESTORE|HW|IP"
    u"|ADDRESS|CONNECT|NTP|SCAN|MQTT|TCP|TRANSMIT|UDP|PUBLISH|SUBSCRIBE|UNSUBSCRIBE|INTERRUPT|PAGE"
    u"|CODE|WIFI|TONE|WAV|FLAC|MP3|MODFILE|RESUME|VOLUME|MIDIFILE|MODSAMPLE|RELEASE|PHONETIC|TTS|MIDI"
    u"|NOTE|HALT|PREVIOUS|MM.ONEWIRE|MM.FLAGS|PIO0|PIO1|PIO2|FIN|CIN|TEMP|BOOTSEL|KEY|PINS|VARIABLES"
    u"|PACK|UNPACK|SHARE|MEMORY|REFRESH|ARAW|HEARTBEAT|FFIN|SYNC|BITBANG|WII|CLASSIC|NUNCHUCK|";

namespace {

using WordSet = std::unordered_set<Text>;

void AddWords(WordSet& set, TextView list) {
  size_t start = 0;
  while (start < list.size()) {
    size_t bar = list.find(u'|', start);
    if (bar == TextView::npos) bar = list.size();
    if (bar > start) set.emplace(list.substr(start, bar - start));
    start = bar + 1;
  }
}

WordSet MakeSet(TextView list) {
  WordSet set;
  AddWords(set, list);
  return set;
}

struct Arity {
  int lo, hi;
};

const std::unordered_map<Text, Arity>& ArityMap() {
  static const std::unordered_map<Text, Arity> map = [] {
    std::unordered_map<Text, Arity> m;
    size_t start = 0;
    const Text& t = ArityTable;
    while (start < t.size()) {
      size_t bar = t.find(u'|', start);
      if (bar == Text::npos) bar = t.size();
      Text entry = t.substr(start, bar - start);
      size_t eq = entry.find(u'='), comma = entry.find(u',');
      if (eq != Text::npos && comma != Text::npos)
        m[entry.substr(0, eq)] = {std::stoi(TextToBytes(entry.substr(eq + 1, comma - eq - 1))),
                                  std::stoi(TextToBytes(entry.substr(comma + 1)))};
      start = bar + 1;
    }
    return m;
  }();
  return map;
}

bool TakesArguments(const Text& name) {
  auto it = ArityMap().find(name);
  return it != ArityMap().end() && it->second.lo > 0;
}

const WordSet& SimulatedSet() {
  static const WordSet set = MakeSet(SimulatedCommands);
  return set;
}

// Sub-command words each command may carry without being declared.
const WordSet kWebWords = MakeSet(
    u"CONNECT|NTP|SCAN|MQTT|PUBLISH|SUBSCRIBE|UNSUBSCRIBE|CLOSE|OPEN|TCP|CLIENT|STREAM|REQUEST|"
    u"INTERRUPT|READ|SEND|TRANSMIT|PAGE|FILE|CODE|UDP|SMTP");
const WordSet kWebFirstWords =
    MakeSet(u"CONNECT|NTP|SCAN|MQTT|TCP|TRANSMIT|UDP|OPEN|CLOSE|SMTP|REQUEST");
const WordSet kImageWords = MakeSet(
    u"BMP|JPG|PNG|IMAGE|READ|WRITE|CLOSE|DATA|CONTEXT|PERSISTENT|CLEAR|KEEP|LOAD|LOADBMP");
const WordSet kPlayWords = MakeSet(
    u"TONE|SOUND|STOP|PAUSE|RESUME|VOLUME|WAV|FLAC|MP3|MIDIFILE|MODFILE|LOAD|SAMPLE|RELEASE|MODSAMPLE|"
    u"NEXT|PREVIOUS|TTS|PHONETIC|MIDI|CMD|TEST|NOTE|ON|OFF|HALT|CONTINUE|STREAM|L|R|B|M|S|Q|T|W|P|N|U|O");
const WordSet kFramebufferWords =
    MakeSet(u"CREATE|LAYER|WRITE|CLOSE|COPY|MERGE|WAIT|SYNC|N|F|L|T|B|R|A");
const WordSet kSpriteWords = MakeSet(
    u"READ|WRITE|SHOW|SAFE|HIDE|ALL|RESTORE|CLOSE|COPY|LOADARRAY|LOADBMP|LOADPNG|LOAD|NEXT|MOVE|SCROLL|"
    u"INTERRUPT|SET|TRANSPARENT|SWAP");
const WordSet kGuiWords = MakeSet(u"BITMAP|CALIBRATE|TEST|TOUCH|RESET|LCDPANEL|INTERRUPT");
const WordSet kDeviceCommands = MakeSet(
    u"POKE|ONEWIRE|DEVICE|BITBANG|LCD|I2CLCD|PIO|STEPPER|BITSTREAM|MEMORY|WII|SYNC");
const WordSet kDeviceWords = MakeSet(
    u"U|M|CLASSIC|NUNCHUCK|OPEN|MAKE|RING|ACTIVE|PACK|UNPACK|COPY|SHARE|BYTE|SHORT|WORD|INTEGER|FLOAT|"
    u"VAR|VARTBL|PROGMEM|DISPLAY|HRES|VRES|RESET|WRITE|READ|WS2812|BITSTREAM|LCD|KEYPAD|SERIALOUT|"
    u"SERIALTX|INIT|CLEAR|CLOSE|CMD|DATA|BACKLIGHT|CURSOR|BLINK|CONTEXT|PERSISTENT|KEEP|ON|OFF|C8|C16|"
    u"C20|C40|ASSEMBLE|PROGRAM|LINE|MACHINE|START|STOP|EXECUTE|WRITEFIFO|READFIFO|INTERRUPT|DMA|RX|TX|"
    u"SET|BASE|CONFIGURE|AXIS|TUNE|HWLIMITS|LIMITS|ESTOP|GC|GS|GCODE|POSITION|HOME|SCURVE|JERK|SPINDLE|"
    u"RUN|STATUS|BUFFER|X|Y|Z|A|O|B|S|W");
const WordSet kMathWords = MakeSet(
    u"ENCRYPT|DECRYPT|CBC|ECB|CTR|ENCODE|DECODE|INIT|START|STOP|MAHONY|MADGWICK|OPEN|CLOSE|OV2640|"
    u"OV5640|QVGA|CAPTURE|JPEG|VGA|SVGA|XGA|SXGA|UXGA|QXGA|HIGH|MEDIUM|LOW|CHANGE|TEST|REGISTER");
const WordSet kBracketSkippers =
    MakeSet(u"MM.INFO|MM.INFO$|RGB|SPRITE|TOUCH|PEEK|PIO|GPS|DEVICE");

bool IsSubCommandWord(const Text& w, const Text& p, const Text& x) {
  if (w == u"WEB" && kWebWords.count(x)) return true;
  if ((w == u"LOAD" || w == u"SAVE" || w == u"BLIT") && kImageWords.count(x)) return true;
  if (w == u"PLAY" && kPlayWords.count(x)) return true;
  if (w == u"FRAMEBUFFER" && kFramebufferWords.count(x)) return true;
  if (w == u"SPRITE" && kSpriteWords.count(x)) return true;
  if (w == u"GUI" && kGuiWords.count(x)) return true;
  if (kDeviceCommands.count(w) && kDeviceWords.count(x)) return true;
  if ((w == u"MATH" || w == u"LONGSTRING" || w == u"CAMERA") && kMathWords.count(x)) return true;
  if (p == u"BASE64" && (x == u"ENCODE" || x == u"DECODE")) return true;
  if (p == u"FFT" && (x == u"INVERSE" || x == u"MAGNITUDE" || x == u"PHASE")) return true;
  if (p == u"WRAP" && x == u"TARGET") return true;
  if (w == u"MATH" && (x == u"HEX" || x == u"U")) return true;
  return false;
}

// POKE BYTE(a%) + 1, v and MEMORY SET WORD(a%) ...: the word after POKE, SET
// or COPY names the width written, a bracket after it starts the address.
bool IsMemoryWidthPlace(const Text& w, const Text& p) {
  return (w == u"POKE" && p == u"POKE") || (w == u"MEMORY" && (p == u"SET" || p == u"COPY"));
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSuffix(char16_t c) { return c == u'%' || c == u'!' || c == u'$'; }

Text Upper(TextView text) { return UpperCase(text); }

// The name at the start of a text (after blanks), upper-cased with its suffix.
Text LeadingName(TextView text, size_t* end = nullptr) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  size_t start = i;
  if (i < text.size() && IsNameStartCode(text[i])) {
    while (i < text.size() && IsNameCode(text[i])) ++i;
    if (i < text.size() && IsSuffix(text[i])) ++i;
  }
  if (end) *end = i;
  return Upper(text.substr(start, i - start));
}

char16_t NextNonBlank(TextView text, size_t from) {
  while (from < text.size() && IsBlank(text[from])) ++from;
  return from < text.size() ? text[from] : 0;
}

void Report(int line, const Text& message) { AddProblemOnce(line, message); }

// Whether a statement starts with the given keywords, each a whole word.
bool StartsWithKeywords(TextView text, std::initializer_list<const char16_t*> words, size_t& end) {
  size_t at = 0;
  for (const char16_t* word : words) {
    size_t wordEnd;
    Text name = LeadingName(text.substr(at), &wordEnd);
    if (name != word) return false;
    at += wordEnd;
  }
  end = at;
  return true;
}

// The parameters of a SUB or FUNCTION header's rest (after the word), each
// as written, and their count; the routine's name (empty when there is none).
Text RoutineParameters(const Text& rest, std::vector<Text>& params, int& count) {
  params.clear();
  count = 0;
  size_t nameEnd;
  Text name = LeadingName(rest, &nameEnd);
  if (name.empty()) return name;
  size_t open = nameEnd;
  while (open < rest.size() && IsBlank(rest[open])) ++open;
  // The list stands in brackets or bare after the name; a bare AS is
  // a FUNCTION's result type.
  const bool bracketed = open < rest.size() && rest[open] == u'(';
  const bool bare = !bracketed && open < rest.size() && LeadingName(TextView(rest).substr(open)) != u"AS";
  if (bracketed) {
    int closePos = 0;
    count = CountBracketArguments(rest, int(open) + 1, closePos);
    if (closePos > 0) SplitArguments(TextView(rest).substr(open + 1, closePos - open - 2), params);
  } else if (bare) {
    SplitArguments(TextView(rest).substr(open), params);
    count = int(params.size());
  }
  // BYVAL or BYREF before a parameter's name is no part of the name.
  for (Text& param : params) {
    size_t end = 0;
    const Text word = LeadingName(param, &end);
    if ((word == u"BYVAL" || word == u"BYREF") && IsNameStartCode(NextNonBlank(param, end)))
      param = TrimSpaces(TextView(param).substr(end));
  }
  return name;
}

// A parameter's name as written, an array's with "()"; `end` gets where the
// name ends in the parameter's text.
Text ParameterName(const Text& param, size_t& end) {
  Text name = LeadingName(param, &end);
  if (NextNonBlank(param, end) == u'(') name += u"()";
  return name;
}

// The declared names, and whether OPTION EXPLICIT and OPTION DEFAULT NONE
// stand in the program.
void CollectDeclarations(CheckTables& tables, bool& explicitOn, bool& defaultNone) {
  for (int i = 1; i <= StatementCount; ++i) {
    TextView text = StatementTable[i].Text;
    size_t wordEnd;
    Text word = LeadingName(text, &wordEnd);
    Text rest = TrimSpaces(text.substr(wordEnd));
    if (word == u"OPTION") {
      if (FindWordOutsideQuotes(rest, u"EXPLICIT") == 1) explicitOn = true;
      if (FindWordOutsideQuotes(rest, u"DEFAULT") == 1 && FindWordOutsideQuotes(rest, u"NONE") != 0) defaultNone = true;
    } else if (word == u"SUB" || word == u"FUNCTION") {
      std::vector<Text> params;
      int count = 0;
      const Text name = RoutineParameters(rest, params, count);
      if (name.empty()) continue;
      for (const Text& param : params) {
        size_t pEnd;
        Text pname = LeadingName(param, &pEnd);
        if (pname.empty()) continue;
        tables.declaredNames.insert(StripTypeSuffix(pname));
        if (NextNonBlank(param, pEnd) == u'(') {
          tables.arrayNames.insert(pname);
          tables.arrayNames.insert(StripTypeSuffix(pname));
        }
      }
      tables.subParamCounts[name] = count;
      tables.declaredNames.insert(StripTypeSuffix(name));
    } else if (word == u"TYPE") {
      Text name = LeadingName(rest);
      if (!name.empty()) tables.declaredNames.insert(name);
    } else if (word == u"DIM" || word == u"LOCAL" || word == u"CONST" || word == u"STATIC") {
      CollectDeclaredNames(rest, tables);
    } else if (word == u"PIO") {
      size_t end;
      if (StartsWithKeywords(rest, {u"MAKE", u"RING", u"BUFFER"}, end)) {
        Text name = LeadingName(TextView(rest).substr(end));
        if (!name.empty()) {
          tables.declaredNames.insert(StripTypeSuffix(name));
          tables.arrayNames.insert(name);
          tables.arrayNames.insert(StripTypeSuffix(name));
        }
      }
    } else if (word == u"FOR") {
      if (!explicitOn) {
        Text name = LeadingName(rest);
        if (!name.empty()) tables.declaredNames.insert(StripTypeSuffix(name));
      }
    }
  }
}

// TYPE name opens a structure's block; `type = 3` assigns to a variable.
bool OpensTypeBlock(TextView text) {
  size_t end = 0;
  if (LeadingName(text, &end) != u"TYPE") return false;
  const char16_t next = NextNonBlank(text, end);
  return next != u'=' && next != u'(';
}

// The END TYPE statement that closes a TYPE block, 0 when there is none.
int FindTypeEnd(int from) {
  for (int i = from + 1; i <= StatementCount; ++i) {
    size_t end;
    if (StartsWithKeywords(StatementTable[i].Text, {u"END", u"TYPE"}, end)) return i;
  }
  return 0;
}

}  // namespace

void ResetChecker() {
  ProblemList.clear();
  KnownWords.clear();
  DeployCheckMode = 0;
}

namespace {
bool AddOnce(int line, const Text& message, bool warning) {
  for (const CheckProblem& p : ProblemList)
    if (p.line == line && p.message == message) return true;
  if (int(ProblemList.size()) < kMaxProblems) ProblemList.push_back({line, message, warning});
  return false;
}
}  // namespace

bool AddProblemOnce(int line, const Text& message) { return AddOnce(line, message, false); }

bool AddWarningOnce(int line, const Text& message) { return AddOnce(line, message, true); }

int CheckErrorCount() {
  int count = 0;
  for (const CheckProblem& p : ProblemList) count += p.warning ? 0 : 1;
  return count;
}

void AddKnownWords() {
  KnownWords.clear();
  // A command the chosen board lacks is a name the program may take.
  for (const Text& word : SimulatedSet())
    if (IsBoardCommand(word)) KnownWords.insert(word);
  AddWords(KnownWords, CheckerFunctionNames);
  AddWords(KnownWords, CheckerKeywordNames);
  for (const auto& entry : BoardCommands) KnownWords.insert(Upper(entry.first));
  for (const auto& entry : BoardFunctions) KnownWords.insert(Upper(entry.first));
}

namespace {

bool IsTypeWord(const Text& word) { return word == u"INTEGER" || word == u"FLOAT" || word == u"STRING"; }

// The name a piece of a declaration declares, after any type words; `at`
// gets where the name ends in the piece.
Text DeclaredNameOf(TextView piece, size_t& at) {
  at = 0;
  Text name;
  for (;;) {
    size_t end;
    name = LeadingName(piece.substr(at), &end);
    // DIM AS INTEGER n: the type, prefixed by AS, before the first name.
    if (name == u"AS" && at == 0 && IsTypeWord(LeadingName(piece.substr(end)))) {
      at = end;
      continue;
    }
    at += end;
    if (!IsTypeWord(name)) return name;
  }
}

}  // namespace

void CollectDeclaredNames(TextView arguments, CheckTables& tables) {
  std::vector<Text> pieces;
  SplitArguments(arguments, pieces);
  for (const Text& piece : pieces) {
    size_t at = 0;
    const Text name = DeclaredNameOf(piece, at);
    if (name.empty()) continue;
    tables.declaredNames.insert(StripTypeSuffix(name));
    if (NextNonBlank(piece, at) == u'(') {
      tables.arrayNames.insert(name);
      tables.arrayNames.insert(StripTypeSuffix(name));
    }
  }
}

namespace {
bool IsMemberOfDeclared(const Text& name, const CheckTables& tables) {
  size_t dot = name.find(u'.');
  return dot != Text::npos && dot >= 1 && tables.declaredNames.count(name.substr(0, dot));
}
}  // namespace

bool IsKnownName(const Text& name, const CheckTables& tables) {
  if (KnownWords.count(name)) return true;
  if (IsMemberOfDeclared(name, tables)) return true;
  if (tables.declaredNames.count(StripTypeSuffix(name))) return true;
  if (tables.subParamCounts.count(name)) return true;
  if (LabelMap.count(name)) return true;
  if ((name.size() == 3 || name.size() == 4) && name[0] == u'G' && name[1] == u'P' && IsDigit(name[2]) &&
      (name.size() == 3 || IsDigit(name[3])))
    return true;
  return false;
}

namespace {

// TIMER, DATE$ and TIME$ are set by statements of their own name.
bool IsSetByOwnStatement(const Text& name) { return SimulatedSet().count(name) && !TakesArguments(name); }

// Where the first ";" or "," outside quotes and brackets stands, npos when none.
size_t FirstSeparator(TextView text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'"') inString = !inString;
    else if (inString) continue;
    else if (c == u'(') ++depth;
    else if (c == u')') --depth;
    else if ((c == u';' || c == u',') && depth == 0) return i;
  }
  return TextView::npos;
}

// The variables a statement makes or stores to by name: the names DIM,
// LOCAL, CONST and STATIC declare, a FOR's variable and the variables of
// INPUT, LINE INPUT and READ. (An assignment's target is the statement's
// first word, which the token scan finds.) `elements` false leaves out the
// array elements INPUT, LINE INPUT and READ store to: they make no variable.
std::vector<Text> StoredNames(const Text& w, const Text& r, bool elements = true) {
  std::vector<Text> names, pieces;
  if (w == u"DIM" || w == u"LOCAL" || w == u"CONST" || w == u"STATIC") {
    SplitArguments(r, pieces);
    for (const Text& piece : pieces) {
      size_t at;
      Text name = DeclaredNameOf(piece, at);
      if (NextNonBlank(piece, at) == u'(') name += u"()";
      names.push_back(std::move(name));
    }
  } else if (w == u"FOR") {
    size_t end;
    Text name = LeadingName(r, &end);
    if (NextNonBlank(r, end) == u'=') names.push_back(name);
  } else if (w == u"READ" || w == u"INPUT" || w == u"LINE") {
    TextView list = r;
    if (w == u"LINE") {
      size_t end;
      if (LeadingName(list, &end) != u"INPUT") return names;
      list = list.substr(end);
      while (!list.empty() && IsBlank(list[0])) list.remove_prefix(1);
    }
    // A prompt or a file number stands before the first separator.
    if (w != u"READ" && !list.empty() && (list[0] == u'"' || list[0] == u'#')) {
      const size_t cut = FirstSeparator(list);
      list = cut == TextView::npos ? TextView() : list.substr(cut + 1);
    }
    SplitArguments(list, pieces);
    for (const Text& piece : pieces) {
      size_t end = 0;
      Text name = LeadingName(piece, &end);
      if (elements || NextNonBlank(piece, end) != u'(') names.push_back(std::move(name));
    }
  }
  return names;
}

// The names a statement makes by storing to them when they are new: a FOR's
// variable, those of INPUT, LINE INPUT and READ, and an assignment's target
// (a command of the board before "=" stays the command).
std::vector<Text> MadeNames(const Text& w, const Text& r) {
  std::vector<Text> names = StoredNames(w, r, false);
  size_t end = 0;
  if (w == u"LET") {
    const Text target = LeadingName(r, &end);
    if (NextNonBlank(r, end) != u'(') names.push_back(target);
  } else if (!r.empty() && r[0] == u'=' && !IsBoardCommand(w)) {
    names.push_back(w);
  }
  return names;
}

// `names` as StoredNames gives them, an array's with "()": a keyword the
// boards reserve, or a built-in a variable may not be named after.
void ReportBuiltinNames(int line, const std::vector<Text>& names) {
  for (const Text& name : names) {
    const bool isArray = name.size() > 2 && name.ends_with(u"()");
    const char16_t* what = isArray ? u"an array" : u"a variable";
    if (IsReservedKeyword(NameBeforeParen(name)))
      Report(line, ReservedNameProblem(NameBeforeParen(name), what));
    else if (!name.empty() && IsBuiltinVariableName(name, isArray))
      Report(line, BuiltinNameProblem(NameBeforeParen(name), what));
  }
}

// The drawing commands' smallest numbers of arguments: the run refuses
// fewer with the command's usage (ARC counts its empty r2).
const std::unordered_map<Text, int> kLeastDrawingArguments = {
    {u"PIXEL", 2}, {u"LINE", 4},     {u"BOX", 4},     {u"RBOX", 4}, {u"CIRCLE", 3},
    {u"ARC", 6},   {u"TRIANGLE", 6}, {u"POLYGON", 3}, {u"TEXT", 3}};

// A drawing command given fewer arguments than it needs. A command whose
// first word is followed by another item (LINE INPUT a$, LINE INPUT #1, a$)
// is another form.
void ReportTooFewArguments(int line, const Text& w, const Text& r) {
  auto least = kLeastDrawingArguments.find(w);
  if (least == kLeastDrawingArguments.end()) return;
  size_t end = 0;
  const bool word = !LeadingName(r, &end).empty() && end < r.size() && IsBlank(r[end]);
  const char16_t after = NextNonBlank(r, end);
  if (word && (IsNameCode(after) || after == u'#' || after == u'"')) return;
  std::vector<Text> arguments;
  if (!r.empty()) SplitArguments(r, arguments);
  const int count = int(arguments.size());
  if (count < least->second)
    Report(line, w + u" needs at least " + IntToText(least->second) + u" arguments, not " + IntToText(count));
}

// A command whose arguments are a list (DIM, READ, I2C WRITE's data ...)
// given more of them than the boards read, counted as the run counts them.
void ReportTooManyArguments(int line, const Text& w, const Text& r) {
  if (r.empty() || !TakesArgumentList(w)) return;
  int close = 0;
  if (CountBracketArguments(r, 0, close) > BoardAllows(BoardLimit::kArguments))
    Report(line, TooManyMessage(BoardLimit::kArguments));
}

// A name that stands for a routine or a label, not for a variable.
bool IsRoutineOrLabel(const Text& x, const Text& p, const CheckTables& tables) {
  return p == u"GOTO" || p == u"GOSUB" || p == u"CALL" || p == u"RESTORE" || tables.subParamCounts.count(x) ||
         CsubMap.count(x) || LabelMap.count(x);
}

// MM.INFO(item) with an item the run does not answer, which it refuses. The
// board may know items the simulation lacks: Check and Deploy lets them by.
void ReportUnknownMmInfoItem(int line, TextView inside) {
  if (DeployCheckMode) return;
  if (const Text refusal = MmInfoRefusal(inside); !refusal.empty()) Report(line, refusal);
}

// PIO(READFIFO ...), PIO(DMA RX POINTER) and MM.INFO(PIO RX DMA) or (PIO TX
// DMA) on a board without the RP2350's PIO additions, refused as the run
// refuses them.
void ReportRp2350PioItem(int line, const Text& function, TextView inside) {
  size_t end = 0;
  const Text item = LeadingName(inside, &end);
  Text what;
  if (function == u"PIO" && item == u"READFIFO") what = u"PIO(READFIFO)";
  else if (function == u"PIO" && item == u"DMA") what = u"PIO(DMA RX POINTER)";
  else if (function == u"MM.INFO" && item == u"PIO") what = u"MM.INFO(PIO " + LeadingName(inside.substr(end)) + u" DMA)";
  const Text refusal = what.empty() ? Text() : PioRp2350Refusal(what);
  if (!refusal.empty()) Report(line, refusal);
}

// The value of a text of numbers, operators and brackets only, which names
// nothing and so calls nothing: false for any other text, or when the value
// cannot be worked out (a division by zero).
bool ConstantValue(TextView text, ValueRecord& value) {
  const Text trimmed = TrimSpaces(text);
  if (trimmed.empty() || ErrorPending) return false;
  for (size_t i = 0; i < trimmed.size();) {
    if (const size_t length = NumberLiteralLength(trimmed, i)) {
      i += length;
    } else if (TextView(u"+-*/\\^() ").find(trimmed[i]) != TextView::npos) {
      ++i;
    } else {
      return false;
    }
  }
  ParseCursor saved = SaveParseCursor();
  SetParseText(trimmed);
  EvalExpression(value);
  ExpectStatementEnd();
  RestoreParseCursor(saved);
  const bool known = !ErrorPending;
  ClearError();
  return known;
}

// Where SETTICK's routine stands in the statement `t` (SETTICK period,
// target [, n] and SETTICK PAUSE | RESUME, target [, n]): a name, alone or
// with empty brackets, or a line number; `target` gets it as the run reads
// it and `period` the text before the comma. npos for another form.
size_t TickTargetAt(TextView t, Text& target, TextView& period) {
  size_t wordEnd = 0;
  if (LeadingName(t, &wordEnd) != u"SETTICK") return TextView::npos;
  const TextView rest = t.substr(wordEnd);
  const size_t comma = FirstSeparator(rest);
  if (comma == TextView::npos || rest[comma] != u',') return TextView::npos;
  period = rest.substr(0, comma);
  size_t at = wordEnd + comma + 1;
  while (at < t.size() && IsBlank(t[at])) ++at;
  // The target is read by the run's own reader: a line number, or a name
  // with or without empty brackets.
  ParseCursor saved = SaveParseCursor();
  SetParseText(t.substr(at));
  target = ReadTickTarget();
  const size_t end = at + size_t(ParsePos - 1);
  RestoreParseCursor(saved);
  const char16_t after = NextNonBlank(t, end);
  if (target.empty() || (after != 0 && after != u',')) return TextView::npos;
  return at;
}

// A SETTICK whose routine the program does not have, which the run refuses
// when the statement sets a timer: a period written out that rounds to 0
// turns the timer off and names no routine, and a line number of 0 names none.
void ReportMissingTickRoutine(int line, TextView t, const CheckTables& tables) {
  Text target;
  TextView period;
  if (TickTargetAt(t, target, period) == TextView::npos) return;
  ValueRecord value;
  if (ConstantValue(period, value) && value.Kind() == 0 && RoundHalfAway(value.Number()) < 1) return;
  if (!tables.subParamCounts.count(target) && !LabelMap.count(target))
    Report(line, u"SETTICK routine " + target + u" not found");
}

// Whether a number starts at t[i]: a digit, a point before one, or &H, &B
// or &O.
bool StartsNumber(const Text& t, size_t i) {
  const char16_t c = t[i];
  const char16_t next = i + 1 < t.size() ? UpperChar(t[i + 1]) : 0;
  return IsDigit(c) || (c == u'.' && IsDigit(next)) || (c == u'&' && (next == u'H' || next == u'B' || next == u'O'));
}

// The token scan of one statement.
void ScanTokens(const Text& t, int line, const Text& w, const Text& r, const Text& usage, bool subCall,
                bool explicitOn, const CheckTables& tables) {
  if (w == u"DATA") return;
  if (w == u"CALL") {
    // (A string names the SUB at run time: "CALL d$, 5", CALL "Show".)
    Text name = LeadingName(r);
    const bool named = !name.empty() && name.back() != u'$';
    if (named && !tables.subParamCounts.count(name)) Report(line, u"CALL: SUB " + name + u" not found");
  }
  const bool isDeclaration = w == u"DIM" || w == u"LOCAL" || w == u"CONST" || w == u"STATIC";
  const auto& arity = ArityMap();
  // SETTICK's routine is no function call or variable: ReportMissingTickRoutine.
  Text tickRoutine;
  TextView tickPeriod;
  const size_t tickTarget = w == u"SETTICK" ? TickTargetAt(t, tickRoutine, tickPeriod) : TextView::npos;
  // Argument counts of every bracket, made once for the statement at its
  // first call: counting each call's own would be quadratic in the nesting.
  std::vector<int> bracketCounts;
  auto argumentCount = [&](size_t openPos) {
    if (bracketCounts.empty()) CountAllBracketArguments(t, bracketCounts);
    return bracketCounts[openPos];
  };
  Text p;
  size_t i = 0;
  const size_t n = t.size();
  while (i < n) {
    char16_t c = t[i];
    if (c == u'"') {
      size_t close = t.find(u'"', i + 1);
      if (close == Text::npos) return;
      i = close + 1;
      continue;
    }
    if (StartsNumber(t, i)) {
      ++i;
      while (i < n && IsNameCode(t[i])) ++i;
      p = u"#";
      continue;
    }
    if (!IsNameStartCode(c)) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < n && IsNameCode(t[i])) ++i;
    if (i < n && IsSuffix(t[i])) ++i;
    const Text x = Upper(TextView(t).substr(start, i - start));
    size_t cPos = i;
    while (cPos < n && IsBlank(t[cPos])) ++cPos;
    const char16_t next = cPos < n ? t[cPos] : 0;
    const bool atStart = start == 0;

    if (NameTooLong(x) && start != tickTarget && !IsRoutineOrLabel(x, p, tables)) Report(line, LongNameProblem(x));
    // Word rules: the first that matches decides.
    if (p == u"GOTO" || p == u"GOSUB" || p == u"CALL" || start == tickTarget) {
    } else if (start > 0 && t[start - 1] == u'.') {
    } else if (atStart && subCall) {
    } else if ((p == u"LONGSTRING" || p == u"MATH" || p == u"ARRAY") && next != u'(') {
    } else if (next != u'(' && IsSubCommandWord(w, p, x)) {
    } else if (next != u'(' && atStart && next == u'=' && IsBuiltinVariableName(x, false) &&
               !IsSetByOwnStatement(x)) {
      Report(line, BuiltinNameProblem(x));
    } else if (next == u'(' && IsMemoryWidthPlace(w, p) && WidthOfWord(x) > 0) {
    } else if (next == u'(') {
      auto sub = tables.subParamCounts.find(x);
      auto ar = arity.find(x);
      if (tables.arrayNames.count(x) || tables.arrayNames.count(StripTypeSuffix(x))) {
        if (isDeclaration || w == u"REDIM") {
          const int dims = argumentCount(cPos);
          const int most = MaxArrayDims();
          if (dims > most)
            Report(line, x + u"( ) has " + IntToText(dims) + u" dimensions: an array has at most " + IntToText(most) +
                             u" on this board");
        }
      } else if (sub != tables.subParamCounts.end()) {
        int count = argumentCount(cPos);
        if (count > sub->second)
          Report(line, u"Too many arguments for " + x + u" (it takes " + IntToText(sub->second) + u")");
      } else if (ar == arity.end()) {
        if (BoardCommandsLoaded && BoardFunctions.count(x) && !IsSimulatedFunction(x)) {
          if (!DeployCheckMode)
            Report(line, x + u" is a " + BoardName + u" function that Vantrel does not simulate yet");
        } else if (!KnownWords.count(x) && !IsMemberOfDeclared(x, tables)) {
          Report(line, x + u"( ) is not a known function, or an array that has not been DIMmed");
        }
      } else {
        if (BoardCommandsLoaded && !BoardFunctions.count(x) && !(x == u"PIN" && atStart))
          Report(line, x + u" is not available on " + BoardName);
        int count = argumentCount(cPos);
        const Arity a = ar->second;
        if (count < a.lo || count > a.hi) {
          if (a.lo != a.hi)
            Report(line, x + u" needs " + IntToText(a.lo) + u" to " + IntToText(a.hi) + u" arguments, not " +
                             IntToText(count));
          else
            Report(line, x + u" needs " + IntToText(a.lo) + u" argument(s), not " + IntToText(count));
        }
      }
    } else if (explicitOn && !IsKnownName(x, tables) &&
               (usage.empty() || FindWordOutsideQuotes(usage, x) == 0) &&
               !(w == u"TEXT" && IsAlignmentLetters(x)) &&
               !(atStart && (x == u"ELSEIF" || x == u"ENDIF" || x == u"ENDSELECT"))) {
      Report(line, x + u" is not declared (OPTION EXPLICIT is on)");
    }

    // Follow-up rules.
    if (next == u'(' && (x == u"MM.INFO" || x == u"MM.INFO$")) ReportUnknownMmInfoItem(line, TextView(t).substr(cPos + 1));
    if (next == u'(' && (x == u"PIO" || x == u"MM.INFO")) ReportRp2350PioItem(line, x, TextView(t).substr(cPos + 1));
    if (next == u'(' && kBracketSkippers.count(x)) {
      size_t j = cPos + 1;
      for (bool first = true;; first = false) {
        while (j < n && IsBlank(t[j])) ++j;
        size_t runEnd = j;
        while (runEnd < n && IsNameCode(t[runEnd])) ++runEnd;
        if (runEnd == j) break;
        // PEEK's first word names the width it reads; a bracket after it
        // starts the address (PEEK(BYTE(a%) + 16)).
        const bool peekWidth = first && x == u"PEEK" && WidthOfWord(Upper(TextView(t).substr(j, runEnd - j))) > 0;
        if (!peekWidth && runEnd < n && (IsSuffix(t[runEnd]) || t[runEnd] == u'(')) break;
        j = runEnd;
      }
      i = j;
    }
    if (x == u"GOTO" || x == u"GOSUB") {
      size_t j = start + x.size();
      while (j < n && IsBlank(t[j])) ++j;
      size_t k = j;
      while (k < n && IsNameCode(t[k])) ++k;
      const Text target = Upper(TextView(t).substr(j, k - j));
      if (target.empty())
        Report(line, x + u": label or line number expected");
      else if (!LabelMap.count(target))
        Report(line, x + u": label or line " + target + u" not found");
    }
    p = x;
  }
}

// CONST name% = value with a value written out that is no whole number,
// which the run refuses.
void ReportConstantValues(int line, const Text& rest) {
  std::vector<Text> pieces;
  SplitArguments(rest, pieces);
  for (const Text& piece : pieces) {
    size_t end = 0;
    const Text name = LeadingName(piece, &end);
    ValueRecord value;
    if (name.empty() || name.back() != u'%' || NextNonBlank(piece, end) != u'=') continue;
    if (!ConstantValue(TextView(piece).substr(piece.find(u'=', end) + 1), value)) continue;
    const Text problem = ConstantValueProblem(name, 1, value);
    if (!problem.empty()) Report(line, problem);
  }
}

// FRAMEBUFFER CREATE 2, LAYER TOP and WRITE T on a board without room for
// a second framebuffer or layer.
void ReportSecondFramebuffer(int line, const Text& rest) {
  size_t end = 0;
  ValueRecord which;
  if (StartsWithKeywords(rest, {u"LAYER", u"TOP"}, end)) {
    const Text refusal = TopLayerRefusal(u"FRAMEBUFFER LAYER TOP");
    if (!refusal.empty()) Report(line, refusal);
    return;
  }
  if (StartsWithKeywords(rest, {u"WRITE", u"T"}, end) && TrimSpaces(TextView(rest).substr(end)).empty()) {
    const Text refusal = TopLayerRefusal(u"FRAMEBUFFER WRITE T");
    if (!refusal.empty()) Report(line, refusal);
    return;
  }
  if (!StartsWithKeywords(rest, {u"CREATE"}, end) || !ConstantValue(TextView(rest).substr(end), which)) return;
  const Text refusal = SecondFramebufferRefusal();
  if (which.Kind() == 0 && which.Number() == 2 && !refusal.empty()) Report(line, refusal);
}

// The model CAMERA OPEN names (an OV7670 when it names none) and whether
// it ends with QVGA.
Text CameraOpenModel(TextView rest, bool& qvga) {
  size_t end = 0;
  qvga = false;
  if (!StartsWithKeywords(rest, {u"OPEN"}, end)) return Text();
  const TextView after = rest.substr(end);
  std::vector<Text> pieces;
  SplitArguments(Text(after), pieces);
  qvga = !pieces.empty() && Upper(LeadingName(pieces.back())) == u"QVGA";
  const Text first = Upper(LeadingName(after));
  return first == u"OV2640" || first == u"OV5640" ? first : Text(u"OV7670");
}

// A form of a command the chosen board does not have, refused as the run
// refuses it: PLAY MP3 on an RP2040 board, or a camera it cannot drive.
void ReportBoardOnlyForm(int line, const Text& w, const Text& rest) {
  Text refusal;
  if (w == u"PLAY") {
    refusal = PlayFormRefusal(Upper(LeadingName(rest)));
  } else if (w == u"CAMERA") {
    bool qvga = false;
    const Text model = CameraOpenModel(rest, qvga);
    if (!model.empty()) refusal = CameraModelRefusal(model, qvga);
  }
  if (!refusal.empty()) Report(line, refusal);
}

// The statements of a single-line IF's THEN and ELSE parts, as far as the
// run refuses them when it gets there: a command of the board that the
// simulation does not carry out, and a form the board lacks.
void ReportIfPartCommands(int line, const Text& statement, const CheckTables& tables) {
  for (const size_t from : SingleLineIfPartStarts(statement)) {
    size_t end = 0;
    const TextView part = TextView(statement).substr(from);
    const Text w = LeadingName(part, &end);
    const char16_t next = NextNonBlank(part, end);
    if (w.empty() || next == u'=' || next == u'(' || tables.subParamCounts.count(w) || CsubMap.count(w)) continue;
    ReportBoardOnlyForm(line, w, Text(part.substr(end)));
    if (BoardCommandsLoaded && !DeployCheckMode && BoardCommands.count(w) && !SimulatedSet().count(w))
      Report(line, w + u" is a " + BoardName + u" command that Vantrel does not simulate yet");
  }
}

// A pin argument known without running: "GPn" or a pin number (41 to 44
// for the Pico's own pins); -1 for anything else (a name or an expression
// is known only at run time) and for a pin the board refuses (the WebMite's
// WiFi pins).
int LiteralPin(TextView argument) {
  const Text text = Upper(TrimSpaces(argument));
  const bool gp = text.size() > 2 && text[0] == u'G' && text[1] == u'P';
  const size_t digits = gp ? 2 : 0;
  if (text.size() == digits || text.size() > digits + 2) return -1;
  int n = 0;
  for (size_t i = digits; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return -1;
    n = n * 10 + (text[i] - u'0');
  }
  const int pin = gp ? (n < kPinCount ? n : -1) : (n >= 1 && n <= kPinNumbers ? PhysicalPinMap[n] : -1);
  return pin >= 0 && IsWebMite && IsBoardOwnPin(pin) ? -1 : pin;
}

// SETPIN pin, mode with the pin written out: a PWM channel not the pin's, or
// a PIO block the board lacks, is refused as the run refuses it.
void CheckSetPinWord(int line, const std::vector<Text>& parts) {
  if (parts.size() < 2) return;
  const int gp = LiteralPin(parts[0]);
  if (gp < 0) return;
  const Text refusal = SetPinWordRefusal(gp, Upper(TrimSpaces(parts[1])));
  if (!refusal.empty()) Report(line, refusal);
}

// SETPIN for COM1, COM2, I2C, I2C2, SPI or SPI2 with pins written out: in
// any order, they must form the bus on this board, as the run requires.
void CheckSetPinBus(int line, const std::vector<Text>& parts) {
  if (parts.size() < 3) return;
  const BusPinTable* bus = FindBusPins(Upper(TrimSpaces(parts.back())));
  if (bus == nullptr || parts.size() != static_cast<size_t>(bus->RoleCount) + 1) return;
  int pins[kBusMostRoles] = {-1, -1, -1};
  for (int i = 0; i < bus->RoleCount; ++i)
    if ((pins[i] = LiteralPin(parts[i])) < 0) return;
  int roles[kBusMostRoles] = {-1, -1, -1};
  const Text refusal = AssignBusRoles(*bus, pins, roles);
  if (!refusal.empty()) Report(line, refusal);
}

}  // namespace

void CheckLine(int statement, bool explicitOn, const CheckTables& tables) {
  const Text t = TrimSpaces(StatementTable[statement].Text);
  const int line = StatementTable[statement].SourceLine;
  if (t.empty()) return;
  // A construct the interpreter refuses before the run is its line's one problem.
  const Text refusal = UnsupportedConstruct(statement);
  if (!refusal.empty()) {
    Report(line, refusal);
    return;
  }

  bool inString = false;
  int depth = 0;
  for (char16_t c : t) {
    if (c == u'"') {
      inString = !inString;
    } else if (!inString) {
      if (c == u'(') {
        ++depth;
      } else if (c == u')' && --depth < 0) {
        Report(line, u"Unexpected )");
        depth = 0;
      }
    }
  }
  if (inString) Report(line, u"Missing closing quote");
  if (depth >= 1) Report(line, u"Missing )");
  // The loader blanked a closing bracket one too many, as the run passes it over.
  if (StatementTable[statement].StrayBracketAt >= 0) AddWarningOnce(line, u"One ) too many: it is passed over");

  Text w, r;
  size_t wordEnd = 0;
  size_t first = 0;
  while (first < t.size() && IsBlank(t[first])) ++first;
  if (first < t.size() && t[first] == u'?') {
    w = u"PRINT";
    wordEnd = first + 1;
  } else {
    w = LeadingName(t, &wordEnd);
  }
  r = TrimSpaces(TextView(t).substr(wordEnd));
  const Text ru = Upper(r);
  if (w.empty()) {
    Report(line, u"Syntax error: a command or variable name was expected");
    return;
  }
  if (w == u"REM" || w == u"OPTION") return;
  if (w == u"ELSE" && ru.size() >= 2 && ru[0] == u'I' && ru[1] == u'F' && (ru.size() == 2 || !IsNameCode(ru[2])))
    w = u"ELSEIF";
  else if (w == u"END" && (ru == u"IF" || ru == u"SELECT"))
    w = ru == u"IF" ? u"ENDIF" : u"ENDSELECT";

  const bool subCall = tables.subParamCounts.count(w) && !tables.arrayNames.count(w);
  Text usage;
  if (!subCall) {
    if (w == u"SUB" || w == u"FUNCTION") {
      std::vector<Text> params, names;
      int count = 0;
      RoutineParameters(r, params, count);
      for (const Text& param : params) {
        size_t end = 0;
        names.push_back(ParameterName(param, end));
      }
      ReportBuiltinNames(line, names);
      for (const Text& name : names)
        if (NameTooLong(name)) Report(line, LongNameProblem(name));
      return;
    }
    const bool assignment = !r.empty() && r[0] == u'=';
    const bool bracket = !r.empty() && r[0] == u'(' && !IsBoardCommand(w);
    if (!assignment && !bracket) {
      if (CsubMap.count(w)) return;
      const Text lookup = w == u"ENDSELECT" ? Text(u"END") : w;
      if (BoardCommandsLoaded) {
        auto entry = BoardCommands.find(lookup);
        if (entry == BoardCommands.end()) {
          Report(line, u"Unknown command " + w + u" (not a " + BoardName + u" command)");
          return;
        }
        if (SimulatedSet().count(lookup)) {
          usage = Upper(entry->second);
          if (lookup == u"WEB") {
            size_t j = 0;
            while (j < r.size() && IsBlank(r[j])) ++j;
            size_t k = j;
            while (k < r.size() && !IsBlank(r[k])) ++k;
            Text sub = Upper(TextView(r).substr(j, k - j));
            if (!kWebFirstWords.count(sub)) {
              Report(line, u"Unknown WEB command " + sub);
              return;
            }
          }
        } else {
          if (!DeployCheckMode)
            Report(line, w + u" is a " + BoardName + u" command that Vantrel does not simulate yet");
          return;
        }
      } else if (!SimulatedSet().count(lookup) && w != u"ELSEIF" && w != u"ENDIF") {
        Report(line, u"Unknown command " + w);
        return;
      }
      ReportTooFewArguments(line, w, r);
      ReportTooManyArguments(line, w, r);
    }
  } else {
    int params = tables.subParamCounts.at(w);
    int closePos = 0;
    int count;
    if (!r.empty() && r[0] == u'(')
      count = CountBracketArguments(r, 1, closePos);
    else if (r.empty())
      count = 0;
    else
      count = CountBracketArguments(u"(" + r + u")", 1, closePos);
    if (!(!r.empty() && r[0] == u'=') && count > params)
      Report(line, u"Too many arguments for " + w + u" (it takes " + IntToText(params) + u")");
  }
  if (w == u"SETPIN") {
    std::vector<Text> parts;
    SplitArguments(r, parts);
    CheckSetPinWord(line, parts);
    CheckSetPinBus(line, parts);
  }
  if (w == u"CONST") ReportConstantValues(line, r);
  if (w == u"FRAMEBUFFER") ReportSecondFramebuffer(line, r);
  ReportBoardOnlyForm(line, w, r);
  if (w == u"IF") ReportIfPartCommands(line, t, tables);
  if (w == u"SETTICK") ReportMissingTickRoutine(line, t, tables);
  if (!subCall) {
    ReportBuiltinNames(line, StoredNames(w, r));
    // An assignment's target (built-ins there are the token scan's).
    for (const Text& name : MadeNames(w, r))
      if (IsReservedKeyword(name)) Report(line, ReservedNameProblem(name));
  }
  ScanTokens(t, line, w, r, usage, subCall, explicitOn, tables);
}

namespace {

bool HasSuffix(const Text& name) { return !name.empty() && IsSuffix(name.back()); }

// Under OPTION DEFAULT NONE each name a statement declares or makes without
// a suffix must be given a type (AS, or INTEGER / FLOAT / STRING after DIM),
// as the run refuses it with "Variable type not specified".
void CheckTypesGiven(const CheckTables& tables) {
  // The names declared anywhere (a FOR's variable is no declaration here).
  WordSet declared;
  for (int i = 1; i <= StatementCount; ++i) {
    size_t wordEnd;
    const Text w = LeadingName(StatementTable[i].Text, &wordEnd);
    const Text r = TrimSpaces(TextView(StatementTable[i].Text).substr(wordEnd));
    if (w == u"SUB" || w == u"FUNCTION") {
      std::vector<Text> params;
      int count = 0;
      declared.insert(StripTypeSuffix(RoutineParameters(r, params, count)));
      for (const Text& param : params) declared.insert(StripTypeSuffix(LeadingName(param)));
    } else if (w == u"DIM" || w == u"LOCAL" || w == u"STATIC" || w == u"CONST")
      for (const Text& name : StoredNames(w, r)) declared.insert(StripTypeSuffix(name));
  }
  for (int i = 1; i <= StatementCount; ++i) {
    const Text t = TrimSpaces(StatementTable[i].Text);
    const int line = StatementTable[i].SourceLine;
    size_t wordEnd;
    const Text w = LeadingName(t, &wordEnd);
    const Text r = TrimSpaces(TextView(t).substr(wordEnd));
    auto report = [&](const Text& name) {
      if (!name.empty() && !HasSuffix(name))
        Report(line, u"Variable type not specified for " + name + u" (OPTION DEFAULT NONE is on)");
    };
    if (w == u"DIM" || w == u"LOCAL" || w == u"STATIC") {
      const Text first = LeadingName(r);
      if (IsTypeWord(first) || first == u"AS") continue;
      std::vector<Text> pieces;
      SplitArguments(r, pieces);
      for (const Text& piece : pieces) {
        size_t at;
        if (FindWordOutsideQuotes(piece, u"AS") == 0) report(DeclaredNameOf(piece, at));
      }
    } else if (w == u"SUB" || w == u"FUNCTION") {
      std::vector<Text> params;
      int count = 0;
      const Text name = RoutineParameters(r, params, count);
      for (const Text& param : params)
        if (FindWordOutsideQuotes(param, u"AS") == 0) report(LeadingName(param));
      if (w == u"FUNCTION") {
        const size_t close = r.rfind(u')');
        if (FindWordOutsideQuotes(close == Text::npos ? TextView(r) : TextView(r).substr(close + 1), u"AS") == 0)
          report(name);
      }
    } else if (w != u"CONST") {
      // Names an assignment, FOR, INPUT or READ makes when they are new (an
      // array's element makes none).
      for (const Text& name : MadeNames(w, r))
        if (!declared.count(StripTypeSuffix(name)) && !KnownWords.count(name) && !IsMemberOfDeclared(name, tables) &&
            !IsBuiltinFunction(name))
          report(name);
    }
  }
}

// FOR loops nested deeper than the boards allow, as the text shows them:
// each FOR that has its NEXT counts for the statements up to that NEXT. (A
// routine's loops add to its caller's only at run time. The block pairing
// reports DO loops and multi-line IFs nested too deep.)
void ReportDeepForLoops() {
  std::vector<int> ends;  // of the FOR loops open, the innermost last
  for (int i = 1; i <= StatementCount; ++i) {
    const StatementRecord& record = StatementTable[i];
    while (!ends.empty() && ends.back() < i) ends.pop_back();
    if (LeadingName(record.Text) != u"FOR" || record.Partner <= i) continue;
    ends.push_back(record.Partner);
    // Once, at the loop one too deep: those inside it are deeper still.
    if (int(ends.size()) == BoardAllows(BoardLimit::kForLoops) + 1)
      Report(record.SourceLine, TooManyMessage(BoardLimit::kForLoops));
  }
}

// A STATIC name that with its routine's passes the boards' 31 characters,
// which the run refuses when the routine is called.
void ReportStaticNames() {
  Text routine;
  for (int i = 1; i <= StatementCount; ++i) {
    const Text& text = StatementTable[i].Text;
    size_t end = 0;
    const Text word = LeadingName(text, &end);
    const Text rest = TrimSpaces(TextView(text).substr(end));
    if (word == u"SUB" || word == u"FUNCTION") {
      std::vector<Text> params;
      int count = 0;
      routine = RoutineParameters(rest, params, count);
    } else if (word == u"END" && (LeadingName(rest) == u"SUB" || LeadingName(rest) == u"FUNCTION")) {
      routine.clear();
    } else if (word == u"STATIC" && !routine.empty()) {
      std::vector<Text> pieces;
      SplitArguments(rest, pieces);
      for (const Text& piece : pieces) {
        size_t at = 0;
        const Text name = DeclaredNameOf(piece, at);
        const Text problem = name.empty() ? Text() : StaticNameProblem(routine, name);
        if (!problem.empty()) Report(StatementTable[i].SourceLine, problem);
      }
    }
  }
}

// The first label, SUB or FUNCTION past the number the board allows of
// them together, which the run refuses before it starts.
void ReportTooManyRoutines() {
  if (const int past = StatementPastRoutineLimit())
    Report(StatementTable[past].SourceLine, TooManyMessage(BoardLimit::kLabelsAndRoutines));
}

// A name as the checker counts and follows variables: without its suffix,
// an array's with "()" (one name is one variable, whatever its suffix).
Text OneNameKey(const Text& name) {
  const Text bare = StripTypeSuffix(NameBeforeParen(name));
  return name.ends_with(u"()") ? bare + u"()" : bare;
}

// More global variables than the board allows, or a SUB or FUNCTION with more
// local variables, as the text shows them, counted as the run makes them: a
// routine's parameters (a FUNCTION's result too) and its LOCAL, STATIC and
// CONST names are its locals; DIM, and outside a routine LOCAL and CONST,
// make globals, as does storing to a new name that is no local. How many
// locals the calls active at once hold together is known only to the run.
// Each is reported once, where the count passes the limit.
void ReportVariableCounts(const CheckTables& tables) {
  std::unordered_set<Text> globals, locals;
  bool inRoutine = false, globalsReported = false, localsReported = false;
  for (int i = 1; i <= StatementCount; ++i) {
    const Text& text = StatementTable[i].Text;
    const int line = StatementTable[i].SourceLine;
    size_t end = 0;
    const Text w = LeadingName(text, &end);
    const Text r = TrimSpaces(TextView(text).substr(end));
    std::vector<Text> madeGlobal, madeLocal;
    if (w == u"SUB" || w == u"FUNCTION") {
      inRoutine = true;
      locals.clear();
      localsReported = false;
      std::vector<Text> params;
      int count = 0;
      const Text routine = RoutineParameters(r, params, count);
      for (const Text& param : params) {
        size_t at = 0;
        madeLocal.push_back(ParameterName(param, at));
      }
      if (w == u"FUNCTION") madeLocal.push_back(routine);
    } else if (w == u"END" && (LeadingName(r) == u"SUB" || LeadingName(r) == u"FUNCTION")) {
      inRoutine = false;
      continue;
    } else if (inRoutine && (w == u"LOCAL" || w == u"STATIC" || w == u"CONST")) {
      madeLocal = StoredNames(w, r);
    } else if (w == u"DIM" || w == u"LOCAL" || w == u"CONST") {
      madeGlobal = StoredNames(w, r);
    } else {
      for (Text& name : MadeNames(w, r))
        if (!(inRoutine && locals.count(OneNameKey(name))) && !IsMemberOfDeclared(name, tables))
          madeGlobal.push_back(std::move(name));
    }
    for (const Text& name : madeGlobal)
      if (!name.empty() && globals.insert(OneNameKey(name)).second && !globalsReported &&
          int(globals.size()) > BoardAllows(BoardLimit::kGlobalVariables)) {
        Report(line, TooManyMessage(BoardLimit::kGlobalVariables));
        globalsReported = true;
      }
    for (const Text& name : madeLocal)
      if (!name.empty() && locals.insert(OneNameKey(name)).second && !localsReported &&
          int(locals.size()) > BoardAllows(BoardLimit::kLocalVariables)) {
        Report(line, TooManyMessage(BoardLimit::kLocalVariables));
        localsReported = true;
      }
  }
}

// What the checker knows of one variable's type: as its declaration or its
// first use with a suffix shows it.
struct ShownType {
  Text Spelling;  // as first written, an array's with "()"
  int Kind = 0;
  int IsInteger = 0;
  bool Constant = false;
};
// A scope's variables by name without suffix, an array's with "()".
using ShownTypes = std::unordered_map<Text, ShownType>;

// The type a word names (INTEGER, FLOAT or STRING); false for another word.
bool TypeOfWord(const Text& word, int& kind, int& isInteger) {
  if (!IsTypeWord(word)) return false;
  kind = word == u"STRING" ? 1 : 0;
  isInteger = word == u"INTEGER" ? 1 : 0;
  return true;
}

// The type a suffix says; false for a name without one.
bool TypeOfSuffix(const Text& name, int& kind, int& isInteger) {
  if (!HasSuffix(name)) return false;
  TypeFromSuffix(name, kind, isInteger);
  return true;
}

// Follows the names of one program whose types the text shows, in text
// order, as the run makes them: a routine's parameters, its result and its
// LOCAL, STATIC and CONST names are its own and hide the globals of their
// names; DIM, and outside a routine LOCAL and CONST, declare globals, as
// does a name first written with a suffix that no local has.
class NameTypes {
 public:
  void AtLine(int line) { line_ = line; }
  void EnterRoutine() {
    inRoutine_ = true;
    locals_.clear();
  }
  void LeaveRoutine() {
    inRoutine_ = false;
    locals_.clear();
  }
  // A declaration of `name` (with "()" for an array) of the type given.
  void Declare(const Text& name, int kind, int isInteger, bool constant, bool local) {
    ShownTypes& scope = local && inRoutine_ ? locals_ : globals_;
    const Text key = OneNameKey(name);
    auto it = scope.find(key);
    if (it == scope.end()) {
      scope.emplace(key, ShownType{name, kind, isInteger, constant});
      return;
    }
    Compare(name, it->second);
  }
  // ERASE of `name` (with "()" for an array): the name is free again.
  void Erase(const Text& name) {
    const Text key = OneNameKey(name);
    if (!(inRoutine_ && locals_.erase(key))) globals_.erase(key);
  }
  // CLEAR: no global is left.
  void Clear() { globals_.clear(); }
  // `name` written with a suffix outside a declaration.
  void Use(const Text& name) {
    int kind = 0, isInteger = 0;
    if (!TypeOfSuffix(NameBeforeParen(name), kind, isInteger)) return;
    const Text key = OneNameKey(name);
    if (inRoutine_) {
      auto local = locals_.find(key);
      if (local != locals_.end()) {
        Compare(name, local->second);
        return;
      }
    }
    auto global = globals_.find(key);
    if (global != globals_.end()) Compare(name, global->second);
    // A name's first use makes it, an array's element none.
    else if (!name.ends_with(u"()")) globals_.emplace(key, ShownType{name, kind, isInteger, false});
  }

 private:
  // A name without a suffix takes the variable's type; one spelled as the
  // variable was first is the variable whatever its type.
  void Compare(const Text& name, const ShownType& shown) {
    const Text bare = NameBeforeParen(name);
    if (SameText(name, shown.Spelling) || !HasSuffix(bare) || SuffixFitsType(bare.back(), shown.Kind, shown.IsInteger))
      return;
    Report(line_, NameClashProblem(name, shown.Spelling, shown.Kind, shown.IsInteger, shown.Constant,
                                   name.ends_with(u"()")));
  }

  int line_ = 0;
  bool inRoutine_ = false;
  ShownTypes globals_, locals_;
};

// The type a declaration's piece gives its name (after the name: AS and a
// type word), else the statement's leading type word, else its suffix,
// else OPTION DEFAULT's; false where the text does not show it (a
// structure, OPTION DEFAULT NONE, a CONST whose value is worked out).
bool DeclaredType(const Text& name, TextView afterName, bool leading, int leadingKind, int leadingInteger,
                  int defaultType, int& kind, int& isInteger) {
  if (const int as = FindWordOutsideQuotes(afterName, u"AS"))
    return TypeOfWord(LeadingName(afterName.substr(size_t(as) + 1)), kind, isInteger);
  if (leading) {
    kind = leadingKind;
    isInteger = leadingInteger;
    return true;
  }
  if (TypeOfSuffix(name, kind, isInteger)) return true;
  if (defaultType < 0) return false;
  kind = defaultType == 2 ? 1 : 0;
  isInteger = defaultType == 1 ? 1 : 0;
  return true;
}

// The names written with a suffix in a statement, each as NameTypes::Use
// takes it (an array's with "()"); built-in functions and the program's
// routines are no variables, nor are a structure's members.
std::vector<Text> SuffixedNames(const Text& t, const CheckTables& tables) {
  std::vector<Text> names;
  const size_t n = t.size();
  for (size_t i = 0; i < n;) {
    const char16_t c = t[i];
    if (c == u'"') {
      const size_t close = t.find(u'"', i + 1);
      if (close == Text::npos) break;
      i = close + 1;
      continue;
    }
    const bool number = StartsNumber(t, i);
    if (number || !IsNameStartCode(c)) {
      ++i;
      if (number)
        while (i < n && IsNameCode(t[i])) ++i;
      continue;
    }
    const size_t start = i;
    while (i < n && IsNameCode(t[i])) ++i;
    if (i >= n || !IsSuffix(t[i])) continue;
    ++i;
    Text x = Upper(TextView(t).substr(start, i - start));
    if ((start > 0 && t[start - 1] == u'.') || x.find(u'.') != Text::npos || KnownWords.count(x) ||
        tables.subParamCounts.count(x) || CsubMap.count(x))
      continue;
    if (NextNonBlank(t, i) == u'(') {
      if (!tables.arrayNames.count(StripTypeSuffix(x))) continue;
      x += u"()";
    }
    names.push_back(std::move(x));
  }
  return names;
}

// A variable, array or constant named after one of the program's SUBs or
// FUNCTIONs, which the run refuses where the name is made, and a name read
// with another suffix than such a routine's. A FUNCTION's result in its own
// body is no such name.
void ReportRoutineNamedVariables(const CheckTables& tables) {
  Text function;
  for (int i = 1; i <= StatementCount; ++i) {
    const Text& text = StatementTable[i].Text;
    size_t end = 0;
    const Text w = LeadingName(text, &end);
    const Text r = TrimSpaces(TextView(text).substr(end));
    std::vector<Text> names;
    if (w == u"SUB" || w == u"FUNCTION") {
      std::vector<Text> params;
      int count = 0;
      const Text routine = RoutineParameters(r, params, count);
      function = w == u"FUNCTION" ? StripTypeSuffix(routine) : Text();
      for (const Text& param : params) {
        size_t at = 0;
        names.push_back(ParameterName(param, at));
      }
    } else if (w == u"END" && (LeadingName(r) == u"SUB" || LeadingName(r) == u"FUNCTION")) {
      function.clear();
      continue;
    } else {
      names = MadeNames(w, r);
      for (Text& name : SuffixedNames(text, tables)) names.push_back(std::move(name));
    }
    for (const Text& name : names) {
      const Text bare = NameBeforeParen(name);
      if (bare.empty() || (!function.empty() && StripTypeSuffix(bare) == function)) continue;
      const Text problem = RoutineNamedVariableProblem(bare, name.ends_with(u"()") ? u"an array" : u"a variable");
      if (!problem.empty()) Report(StatementTable[i].SourceLine, problem);
    }
  }
}

// One name is one variable, whatever its suffix: a name written with a
// suffix that says another type than its declaration or its first use
// gave it is refused by the run. Names written without a suffix take the
// variable's type and are not followed.
void ReportNameTypeClashes(const CheckTables& tables) {
  NameTypes types;
  int defaultType = 0;  // 0 FLOAT, 1 INTEGER, 2 STRING, -1 NONE
  for (int i = 1; i <= StatementCount; ++i) {
    if (int end = BlockCommentEnd(i)) {
      i = end;
      continue;
    }
    if (int end = InlinePioProgramEnd(i)) {
      i = end;
      continue;
    }
    const Text& text = StatementTable[i].Text;
    if (OpensTypeBlock(text)) {
      const int partner = StatementTable[i].Partner > i ? StatementTable[i].Partner : FindTypeEnd(i);
      if (partner > i) i = partner;
      continue;
    }
    types.AtLine(StatementTable[i].SourceLine);
    size_t end = 0;
    const Text w = LeadingName(text, &end);
    const Text r = TrimSpaces(TextView(text).substr(end));
    if (w == u"REM" || w == u"DATA") continue;
    if (w == u"OPTION") {
      size_t at = 0;
      if (LeadingName(r, &at) != u"DEFAULT") continue;
      const Text word = LeadingName(TextView(r).substr(at));
      defaultType = word == u"INTEGER" ? 1 : word == u"STRING" ? 2 : word == u"NONE" ? -1 : 0;
      continue;
    }
    if (w == u"END" && (LeadingName(r) == u"SUB" || LeadingName(r) == u"FUNCTION")) {
      types.LeaveRoutine();
      continue;
    }
    if (w == u"CLEAR") {
      types.Clear();
      continue;
    }
    // ERASE a frees the name of the array a() and the variable a, also in
    // a single-line IF's part.
    if (const int erase = FindWordOutsideQuotes(text, u"ERASE")) {
      std::vector<Text> pieces;
      SplitArguments(TextView(text).substr(size_t(erase) + 4), pieces);
      for (const Text& piece : pieces) {
        const Text name = LeadingName(piece);
        if (name.empty()) continue;
        // (A suffix must say the type of what it erases.)
        types.Use(name);
        types.Use(name + u"()");
        types.Erase(name);
        types.Erase(name + u"()");
      }
      if (w == u"ERASE") continue;
    }
    if (w == u"SUB" || w == u"FUNCTION") {
      types.EnterRoutine();
      std::vector<Text> params;
      int count = 0;
      const Text routine = RoutineParameters(r, params, count);
      for (const Text& param : params) {
        size_t at = 0;
        const Text name = ParameterName(param, at);
        const Text bare = NameBeforeParen(name);
        int kind = 0, isInteger = 0;
        if (!bare.empty() && DeclaredType(bare, TextView(param).substr(at), false, 0, 0, defaultType, kind, isInteger))
          types.Declare(name, kind, isInteger, false, true);
      }
      int kind = 0, isInteger = 0;
      const size_t close = r.rfind(u')');
      const TextView after = close == Text::npos ? TextView(r).substr(routine.size()) : TextView(r).substr(close + 1);
      if (w == u"FUNCTION" && !routine.empty() &&
          DeclaredType(routine, after, false, 0, 0, defaultType, kind, isInteger))
        types.Declare(routine, kind, isInteger, false, true);
      continue;
    }
    if (w == u"DIM" || w == u"LOCAL" || w == u"STATIC" || w == u"CONST") {
      int leadingKind = 0, leadingInteger = 0;
      size_t at = 0;
      Text first = LeadingName(r, &at);
      if (first == u"AS") first = LeadingName(TextView(r).substr(at));
      const bool leading = w != u"CONST" && TypeOfWord(first, leadingKind, leadingInteger);
      std::vector<Text> pieces;
      SplitArguments(r, pieces);
      for (const Text& piece : pieces) {
        Text name = DeclaredNameOf(piece, at);
        if (name.empty()) continue;
        const bool array = NextNonBlank(piece, at) == u'(';
        const TextView after = TextView(piece).substr(at);
        int kind = 0, isInteger = 0;
        bool known;
        if (w == u"CONST" && !HasSuffix(name)) {
          // A CONST without a suffix takes its value's kind, never an integer.
          const size_t equals = piece.find(u'=', at);
          ValueRecord value;
          known = equals != Text::npos && ConstantValue(TextView(piece).substr(equals + 1), value);
          kind = known ? value.Kind() : 0;
        } else {
          known = DeclaredType(name, after, leading, leadingKind, leadingInteger, defaultType, kind, isInteger);
        }
        if (!known) continue;
        if (array) name += u"()";
        types.Declare(name, kind, isInteger, w == u"CONST", w != u"DIM");
      }
    }
    for (const Text& name : SuffixedNames(text, tables)) types.Use(name);
  }
}

// More distinct pins set as interrupt inputs (SETPIN pin, INTH | INTL |
// INTB, ...) than the boards allow. Only the pins written as a number or a
// GP name can be told apart in the text.
void ReportInterruptPins() {
  std::unordered_set<int> pins;
  for (int i = 1; i <= StatementCount; ++i) {
    const Text& text = StatementTable[i].Text;
    size_t end = 0;
    if (LeadingName(text, &end) != u"SETPIN") continue;
    std::vector<Text> arguments;
    SplitArguments(TextView(text).substr(end), arguments);
    if (arguments.size() < 2) continue;
    const Text mode = Upper(arguments[1]);
    if (mode != u"INTH" && mode != u"INTL" && mode != u"INTB") continue;
    // A GP pin off the header (GP23 to GP25 on a Pico) is no input.
    const int pin = LiteralPin(arguments[0]);
    if (pin < 0 || PhysicalPinOfGP(pin) == 0) continue;
    if (pins.insert(pin).second && int(pins.size()) > BoardAllows(BoardLimit::kInterruptPins))
      Report(StatementTable[i].SourceLine, TooManyMessage(BoardLimit::kInterruptPins));
  }
}

}  // namespace

void MarkProblemLines() {
  if (CheckerHooks.clearErrorMarks) CheckerHooks.clearErrorMarks();
  if (!CheckerHooks.markProblemLine) return;
  for (const CheckProblem& p : ProblemList)
    if (p.line >= 1) CheckerHooks.markProblemLine(p.line);
}

int CheckProgramText(TextView text) {
  CheckTables tables;
  ProblemList.clear();
  AddKnownWords();
  PrepareProgramText(text);
  // A fault the loader finds at a line (a multi-line comment in a routine).
  if (PrepareProblemLine != 0) AddProblemOnce(PrepareProblemLine, PrepareProblemMessage);
  for (const auto& entry : CsubProblems) {
    int line = 0;
    try {
      line = std::stoi(TextToBytes(entry.first));
    } catch (...) {
      line = 0;
    }
    AddProblemOnce(line, entry.second);
  }
  if (StatementCount == 0) {
    if (CheckerHooks.clearErrorMarks) CheckerHooks.clearErrorMarks();
    ClearError();
    return int(ProblemList.size());
  }
  CheckMode = true;
  MatchBlocks();
  CheckMode = false;
  bool explicitOn = false, defaultNone = false;
  CollectDeclarations(tables, explicitOn, defaultNone);
  if (defaultNone) CheckTypesGiven(tables);
  ReportDeepForLoops();
  ReportInterruptPins();
  ReportStaticNames();
  ReportTooManyRoutines();
  ReportVariableCounts(tables);
  ReportNameTypeClashes(tables);
  ReportRoutineNamedVariables(tables);
  for (int i = 1; i <= StatementCount; ++i) {
    if (int end = BlockCommentEnd(i)) {
      // The lines of a block comment are no statements: only its opening is reported.
      CheckLine(i, explicitOn, tables);
      i = end;
      continue;
    }
    if (int end = InlinePioProgramEnd(i)) {
      // Nor are an in-line PIO program's: its opening is refused, except
      // for the board, which runs it.
      if (!DeployCheckMode) CheckLine(i, explicitOn, tables);
      i = end;
      continue;
    }
    if (OpensTypeBlock(StatementTable[i].Text)) {
      // Block pairing stops at its first fault; a TYPE block after it is
      // still found by its END TYPE.
      int partner = StatementTable[i].Partner;
      if (partner == 0) partner = FindTypeEnd(i);
      if (partner > i) {
        i = partner;
        continue;
      }
    }
    CheckLine(i, explicitOn, tables);
    if (int(ProblemList.size()) >= kMaxProblems || PreparationStopped()) break;
  }
  std::stable_sort(ProblemList.begin(), ProblemList.end(),
                   [](const CheckProblem& a, const CheckProblem& b) { return a.line < b.line; });
  MarkProblemLines();
  ClearError();
  return int(ProblemList.size());
}

int CheckProgram() { return CheckProgramText(Ide().GetCodeText()); }

Text CheckListing() {
  Text listing;
  const int shown = std::min<int>(15, int(ProblemList.size()));
  for (int i = 0; i < shown; ++i)
    listing += LineRefText(ProblemList[i].line) + u":  " + (ProblemList[i].warning ? u"Warning: " : u"") +
               ProblemList[i].message + u"\n";
  if (int(ProblemList.size()) > 15)
    listing += u"... and " + IntToText(int(ProblemList.size()) - 15) + u" more\n";
  return listing;
}

bool ShowCheckResults(bool beforeRun) {
  if (ProblemList.empty() || (beforeRun && CheckErrorCount() == 0)) return true;
  const Text count = IntToText((long long)ProblemList.size());
  const Text listing = CheckListing();
  if (CheckerHooks.showLine) CheckerHooks.showLine(ProblemList.front().line);
  Ide().SetStatus(count + u" problem(s) found - marked with a red ! in the code");
  if (beforeRun) {
    int answer = Ide().ShowMessageBox(count + u" problem(s) found before running:\n\n" + listing + u"\nRun anyway?",
                                      u"Vantrel - Check", kBoxYesNo | kBoxQuestion);
    return answer == kAnswerYes;
  }
  Ide().ShowMessageBox(count + u" problem(s) found:\n\n" + listing, u"Vantrel - Check", kBoxOk | kBoxWarning);
  return false;
}

void CheckProgramCommand() {
  if (RunState != kStopped) {
    Ide().SetStatus(u"Stop the program before checking it");
    return;
  }
  ResetProgramState();
  if (CheckProgram() > 0) {
    ShowCheckResults(false);
  } else {
    Ide().SetStatus(u"Check: no problems found");
    Ide().ShowMessageBox(u"No problems found.", u"Vantrel - Check", kBoxOk | kBoxInformation);
  }
}

std::vector<Text> RunCheckOnly(TextView program) {
  std::vector<Text> lines;
  if (CheckProgramText(program) == 0) {
    lines.push_back(u"No problems found.");
    return lines;
  }
  Text listing = CheckListing();
  size_t start = 0;
  for (size_t at; (at = listing.find(u'\n', start)) != Text::npos; start = at + 1)
    lines.push_back(listing.substr(start, at - start));
  return lines;
}
