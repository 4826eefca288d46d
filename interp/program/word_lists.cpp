// The built-in word lists and hashed look-ups over them.
#include "interp/program/word_lists.h"

#include <unordered_map>
#include <unordered_set>

const Text SimulatedCommands =
    u"|LOCATION|SYNC|BITBANG|WII|CAMERA|MEMORY|REFRESH|POKE|FLAG|FLAGS|FLUSH|ONEWIRE|DEVICE|LCD|I2CLCD|"
    u"BITSTREAM|PIO|MODE|STEPPER|FRAMEBUFFER|SPRITE|GUI|ARC|BACKLIGHT|PLAY|BLIT|DEFINEFONT|PIXEL|BOX|RBOX|"
    u"CIRCLE|TRIANGLE|POLYGON|TEXT|COLOUR|COLOR|FONT|WEB|TYPE|STRUCT|VAR|WATCHDOG|EXECUTE|CLEAR|ERASE|"
    u"TRACE|TEMPR|IR|RTC|ADC|NEW|LIST|SAVE|LOAD|RUN|CHAIN|EDIT|AUTOSAVE|XMODEM|YMODEM|ZMODEM|UPDATE|FLASH|"
    u"LIBRARY|CPU|MID$|BYTE|BIT|LMID|LONGSTRING|DATE$|TIME$|REDIM|SORT|MATH|ARRAY|WS2812|KEYPAD|OPEN|CLOSE|SEEK|"
    u"FILES|KILL|RENAME|COPY|MKDIR|RMDIR|CHDIR|DRIVE|I2C|I2C2|SPI|SPI2|SERVO|DATA|READ|RESTORE|ON|ERROR|"
    u"IRETURN|SETTICK|PWM|PULSE|PORT|INPUT|LINE|CONTINUE|STATIC|OPTION|PRINT|PAUSE|DIM|LOCAL|CONST|LET|INC|CAT|"
    u"CLS|RANDOMIZE|SETPIN|PIN|GOTO|GOSUB|RETURN|IF|ELSEIF|ELSE|ENDIF|END|SELECT|CASE|DO|LOOP|WHILE|WEND|"
    u"FOR|NEXT|EXIT|SUB|FUNCTION|CALL|REM|TIMER|";

const Text SimulatedFunctionList =
    u"|DEVICE|PEEK|VARADDR|KEYDOWN|FLAG|CALL|PIO|GPS|PIXEL|TOUCH|SPRITE|RGB|MM.FONTWIDTH|MM.FONTHEIGHT|"
    u"JSON$|MM.MESSAGE$|MM.TOPIC$|MM.ADDRESS$|STRUCT|TEMPR|BYTE|EVAL|BIN2STR$|STR2BIN|BOUND|LLEN|LGETBYTE|"
    u"LGETSTR$|LINSTR|LCOMPARE|LINPUT|BIT|CHOICE|FIELD$|ACOS|ASIN|ATAN2|OCT$|BASE$|TRIM$|DATETIME$|EPOCH|"
    u"DAY$|POS|TAB|MATH|PULSIN|DISTANCE|MM.INFO|MM.INFO$|MM.VER|MM.DEVICE$|MM.ERRLINE|MM.CMDLINE$|"
    u"MM.SUPPLY|MM.WIDTH|MM.HEIGHT|MM.HPOS|MM.VPOS|MM.WATCHDOG|MM.FLAGS|MM.PERSISTENT|MM.DISPLAY|MM.HRES|MM.VRES|"
    u"EOF|LOC|LOF|INPUT$|DIR$|CWD$|SPI|SPI2|MM.I2C|FORMAT$|PORT|ABS|INT|FIX|CINT|SGN|SQR|SIN|COS|TAN|ATN|"
    u"EXP|LOG|RND|PI|MAX|MIN|RAD|DEG|LEN|LEFT$|RIGHT$|MID$|UCASE$|LCASE$|STR$|VAL|CHR$|ASC|INSTR|SPACE$|"
    u"STRING$|HEX$|BIN$|DATE$|TIME$|TIMER|INKEY$|PIN|";

const Text FunctionArityTable =
    u"|DEVICE=1,2|PEEK=1,2|KEYDOWN=1,1|FLAG=1,1|CALL=1,99|PIO=1,8|GPS=1,1|PIXEL=2,2|TOUCH=1,1|SPRITE=1,3|"
    u"RGB=1,3|JSON$=2,2|STRUCT=1,4|TEMPR=1,2|BYTE=2,2|EVAL=1,1|BIN2STR$=2,3|STR2BIN=2,3|BOUND=1,2|LLEN=1,1|"
    u"LGETBYTE=2,2|LGETSTR$=3,3|LINSTR=2,4|LCOMPARE=2,2|LINPUT=3,3|BIT=2,2|CHOICE=3,3|FIELD$=3,4|ACOS=1,1|"
    u"ASIN=1,1|ATAN2=2,2|OCT$=1,2|BASE$=2,3|TRIM$=1,3|DATETIME$=1,1|EPOCH=1,1|DAY$=1,1|TAB=1,1|MATH=1,8|"
    u"PULSIN=2,4|DISTANCE=1,2|MM.INFO=1,1|MM.INFO$=1,1|EOF=1,1|LOC=1,1|LOF=1,1|INPUT$=2,2|DIR$=0,2|CWD$=0,0|"
    u"SPI=1,1|SPI2=1,1|FORMAT$=1,2|PORT=2,99|ABS=1,1|INT=1,1|FIX=1,1|CINT=1,1|SGN=1,1|SQR=1,1|SIN=1,1|"
    u"COS=1,1|TAN=1,1|ATN=1,1|EXP=1,1|LOG=1,1|RND=0,1|PI=0,0|MAX=1,99|MIN=1,99|RAD=1,1|DEG=1,1|LEN=1,1|"
    u"LEFT$=2,2|RIGHT$=2,2|MID$=2,3|UCASE$=1,1|LCASE$=1,1|STR$=1,4|VAL=1,1|CHR$=1,1|ASC=1,1|INSTR=2,4|"
    u"SPACE$=1,1|STRING$=2,2|HEX$=1,2|BIN$=1,2|DATE$=0,0|TIME$=0,0|TIMER=0,0|INKEY$=0,0|PIN=1,1|";

const Text UnreservedWords = u"|TYPE|STRUCT|REDIM|LMID|I2CLCD|STEPPER|LOCATION|TRIM$|BASE$|";

namespace {

std::unordered_set<Text> SplitBars(const Text& list) {
  std::unordered_set<Text> words;
  size_t start = 1;
  while (start < list.size()) {
    size_t bar = list.find(u'|', start);
    if (bar == Text::npos) break;
    words.insert(list.substr(start, bar - start));
    start = bar + 1;
  }
  return words;
}

struct Arity {
  int Least;
  int Greatest;
};

std::unordered_map<Text, Arity> BuildArity() {
  std::unordered_map<Text, Arity> table;
  for (const Text& entry : SplitBars(FunctionArityTable)) {
    size_t eq = entry.find(u'=');
    size_t comma = entry.find(u',', eq);
    if (eq == Text::npos || comma == Text::npos) continue;
    int least = std::stoi(TextToBytes(TextView(entry).substr(eq + 1, comma - eq - 1)));
    int greatest = std::stoi(TextToBytes(TextView(entry).substr(comma + 1)));
    table.emplace(entry.substr(0, eq), Arity{least, greatest});
  }
  return table;
}

const std::unordered_set<Text>& CommandSet() {
  static const std::unordered_set<Text> set = SplitBars(SimulatedCommands);
  return set;
}

const std::unordered_set<Text>& FunctionSetOfList() {
  static const std::unordered_set<Text> set = SplitBars(SimulatedFunctionList);
  return set;
}

const std::unordered_map<Text, Arity>& ArityMap() {
  static const std::unordered_map<Text, Arity> map = BuildArity();
  return map;
}

}  // namespace

bool IsSimulatedCommand(TextView word) { return CommandSet().count(Text(word)) != 0; }

bool IsSimulatedFunction(TextView name) {
  static const WordFilter filter = [] {
    WordFilter f;
    for (const Text& w : FunctionSetOfList()) f.Add(w);
    return f;
  }();
  return filter.MayContain(name) && FunctionSetOfList().count(Text(name)) != 0;
}

bool FunctionArity(TextView name, int& least, int& greatest) {
  auto it = ArityMap().find(Text(name));
  if (it == ArityMap().end()) return false;
  least = it->second.Least;
  greatest = it->second.Greatest;
  return true;
}

bool IsUnreservedWord(TextView word) {
  static const std::unordered_set<Text> set = SplitBars(UnreservedWords);
  static const WordFilter filter = [] {
    WordFilter f;
    for (const Text& w : set) f.Add(w);
    return f;
  }();
  return filter.MayContain(word) && set.count(Text(word)) != 0;
}

TextView CommandFurtherWords(TextView word) {
  static const std::unordered_map<Text, Text> words = {
      {u"UPDATE", u"|FIRMWARE|"}, {u"CPU", u"|RESTART|SLEEP|"}, {u"VAR", u"|SAVE|RESTORE|CLEAR|"}};
  auto it = words.find(Text(word));
  return it == words.end() ? TextView() : TextView(it->second);
}

bool IsReservedKeyword(TextView name) {
  if (!name.empty() && (name.back() == u'%' || name.back() == u'!' || name.back() == u'$')) name.remove_suffix(1);
  if (name.size() < 2 || name.size() > 5) return false;
  static constexpr TextView kWords[] = {u"THEN",  u"ELSE", u"GOTO", u"GOSUB", u"TO",  u"STEP", u"FOR", u"WHILE",
                                        u"UNTIL", u"LOAD", u"MOD",  u"NOT",   u"AND", u"OR",   u"XOR", u"AS"};
  for (TextView word : kWords)
    if (word == name) return true;
  return false;
}

Text ReservedNameProblem(TextView name, const char16_t* what) {
  if (!name.empty() && (name.back() == u'%' || name.back() == u'!' || name.back() == u'$')) name.remove_suffix(1);
  return Text(name) + u" is a keyword, so it can't be " + what + u": choose another name";
}
