// Statement dispatch and the short statements run here: OPTION, PAUSE, SYNC,
// RANDOMIZE, CLS, REFRESH, ERROR and EXECUTE.
#include "interp/run/exec.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <new>
#include <random>
#include <unordered_map>
#include <vector>

#include "board/devices/gps.h"
#include "board/services.h"
#include "board/system_clock.h"
#include "board/storage/file_statements.h"
#include "board/watchdog.h"
#include "interp/statements/assign.h"
#include "interp/program/board_limits.h"
#include "interp/statements/calls.h"
#include "interp/run/commandbox.h"
#include "interp/statements/console_io.h"
#include "interp/statements/data.h"
#include "interp/statements/longstring.h"
#include "interp/run/console_model.h"
#include "interp/run/decoded_text.h"
#include "interp/expressions/statement_operand.h"
#include "interp/expressions/corefunc_core.h"
#include "interp/statements/declarations.h"
#include "interp/expressions/decoded_expr.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "interp/statements/jumps.h"
#include "interp/program/loader.h"
#include "interp/statements/loops.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/text_read_probe.h"
#include "interp/run/runctl.h"
#include "interp/run/trace.h"
#include "interp/program/unsupported.h"
#include "interp/values/variables.h"
#include "interp/program/word_lists.h"
#include "mathlib/services.h"
#include "media/display/panel.h"
#include "media/services.h"
#include "netsim/services.h"

using namespace std::literals;

bool ReachedByJump = false;
bool BlockJumpFlag = false;
int64_t SyncPeriod = 0;
int64_t SyncNextTime = 0;
bool ExecuteActive = false;
Text Autorun = u"Off";

namespace {

bool RunRandomizeStatement(int statement, uint32_t form);

// A seed given and not yet taken: the engine is seeded at its next use, so
// a program that seeds again and again before it draws seeds it once.
bool seedWaiting = false;
uint64_t waitingSeed = 0;

std::mt19937_64& RandomEngine() {
  static std::mt19937_64 engine(12345);
  if (seedWaiting) [[unlikely]] {
    engine.seed(waitingSeed);
    seedWaiting = false;
  }
  return engine;
}

// A wait longer than this (about 31 years) is clamped so the deadline stays
// within the clock's range.
constexpr double kMaxWaitMs = 1e12;

using Handler = void (*)(const Text& word, TextView rest, TextView upperRest);


// The table: each word once; the handler gets the joined word, the rest and
// the upper-cased rest.
const std::unordered_map<Text, Handler>& DispatchTable() {
  static const std::unordered_map<Text, Handler> table = [] {
    std::unordered_map<Text, Handler> t;
    auto add = [&t](std::initializer_list<const char16_t*> words, Handler h) {
      for (const char16_t* w : words) t.emplace(w, h);
    };
    add({u"OPTION"}, [](const Text&, TextView r, TextView) { OptionCommand(r); });
    add({u"PRINT"}, [](const Text&, TextView r, TextView) { PrintStatement(r); });
    add({u"NEW", u"LIST", u"SAVE", u"LOAD", u"RUN", u"CHAIN", u"EDIT", u"AUTOSAVE", u"UPDATE", u"CPU"},
        [](const Text& w, TextView r, TextView) { ProgramCommand(w, r); });
    add({u"FLASH"}, [](const Text&, TextView r, TextView) { FlashCommand(RestCopy(r)); });
    add({u"EXECUTE"}, [](const Text&, TextView, TextView) {
      // EXECUTE continues at the cursor, right after the word.
      ExecuteCommand(TextView(ParseText).substr(ParsePos - 1));
    });
    add({u"TYPE"}, [](const Text&, TextView, TextView) { TypeBlockReached(); });
    add({u"STRUCT"}, [](const Text&, TextView r, TextView) { StructCommand(r); });
    add({u"VAR"}, [](const Text&, TextView r, TextView) { VarCommand(r); });
    add({u"WATCHDOG"}, [](const Text&, TextView r, TextView) { WatchdogCommand(RestCopy(r)); });
    add({u"WEB"}, [](const Text&, TextView r, TextView) { WebCommand(RestCopy(r)); });
    add({u"PLAY"}, [](const Text&, TextView r, TextView) { PlayCommand(r); });
    add({u"CLEAR"}, [](const Text&, TextView r, TextView) { ClearCommand(r); });
    add({u"ERASE"}, [](const Text&, TextView r, TextView) { EraseCommand(r); });
    add({u"TRACE"}, [](const Text&, TextView r, TextView) { TraceCommand(r); });
    add({u"TEMPR"}, [](const Text&, TextView r, TextView) { TemprStartCommand(RestCopy(r)); });
    add({u"IR"}, [](const Text&, TextView r, TextView) { IrCommand(RestCopy(r)); });
    add({u"RTC"}, [](const Text&, TextView r, TextView) { RtcCommand(RestCopy(r)); });
    add({u"ADC"}, [](const Text&, TextView r, TextView) { AdcCommand(RestCopy(r)); });
    add({u"LIBRARY"}, [](const Text&, TextView r, TextView) { LibraryCommand(RestCopy(r)); });
    add({u"XMODEM", u"YMODEM", u"ZMODEM"}, [](const Text& w, TextView r, TextView) { XmodemCommand(w, RestCopy(r)); });
    add({u"PAUSE"}, [](const Text&, TextView r, TextView) { PauseCommand(r); });
    add({u"DIM"}, [](const Text&, TextView r, TextView) { RunDeclaration(r, kDeclareDim); });
    add({u"LOCAL"}, [](const Text&, TextView r, TextView) { RunDeclaration(r, kDeclareLocal); });
    add({u"CONST"}, [](const Text&, TextView r, TextView) { RunDeclaration(r, kDeclareConst); });
    add({u"LET"}, [](const Text&, TextView r, TextView) { ExecuteAssignment(r); });
    add({u"INC"}, [](const Text&, TextView r, TextView) { IncCommand(r); });
    add({u"CAT"}, [](const Text&, TextView r, TextView) { CatCommand(r); });
    add({u"CLS"}, [](const Text&, TextView r, TextView) { ClsCommand(r); });
    add({u"PIXEL", u"BOX", u"RBOX", u"CIRCLE", u"TRIANGLE", u"POLYGON", u"TEXT", u"COLOUR", u"COLOR", u"FONT",
         u"BLIT", u"ARC", u"BACKLIGHT"},
        [](const Text& w, TextView r, TextView) { DisplayGraphicsCommand(w, r); });
    add({u"FRAMEBUFFER"}, [](const Text&, TextView r, TextView) { FramebufferCommand(r); });
    add({u"SPRITE"}, [](const Text&, TextView r, TextView) { SpriteCommand(r); });
    add({u"GUI"}, [](const Text&, TextView r, TextView) { GuiCommand(RestCopy(r)); });
    add({u"LOCATION"}, [](const Text&, TextView r, TextView) { LocationCommand(RestCopy(r)); });
    add({u"TIME$", u"DATE$"}, [](const Text& w, TextView r, TextView) { DateTimeAssignCommand(w, r); });
    add({u"MID$", u"BYTE", u"BIT", u"LMID"}, [](const Text& w, TextView r, TextView) { AssignToPart(w, r); });
    add({u"LONGSTRING"}, [](const Text&, TextView r, TextView) { LongStringCommand(r); });
    add({u"REDIM"}, [](const Text&, TextView r, TextView) { RedimCommand(r); });
    add({u"SORT"}, [](const Text&, TextView r, TextView) { SortCommand(r); });
    add({u"MATH"}, [](const Text&, TextView r, TextView) { MathCommand(r); });
    add({u"ARRAY"}, [](const Text&, TextView r, TextView) { ArrayCommand(r); });
    add({u"WS2812"}, [](const Text&, TextView r, TextView) { Ws2812Command(r); });
    add({u"KEYPAD"}, [](const Text&, TextView r, TextView) { KeypadCommand(RestCopy(r)); });
    add({u"MEMORY"}, [](const Text&, TextView r, TextView) { MemoryCommand(r); });
    add({u"SYNC"}, [](const Text&, TextView r, TextView) { SyncCommand(r); });
    add({u"BITBANG", u"DEVICE"}, [](const Text&, TextView r, TextView) { DeviceCommand(RestCopy(r)); });
    add({u"WII"}, [](const Text&, TextView r, TextView) { WiiCommand(RestCopy(r)); });
    add({u"CAMERA"}, [](const Text&, TextView r, TextView) { CameraCommand(RestCopy(r)); });
    add({u"REFRESH"}, [](const Text&, TextView r, TextView) { RefreshCommand(r); });
    add({u"POKE"}, [](const Text&, TextView r, TextView) { PokeCommand(r); });
    add({u"FLAG", u"FLAGS"}, [](const Text& w, TextView r, TextView) { FlagCommand(w, r); });
    add({u"FLUSH"}, [](const Text&, TextView r, TextView) { FlushCommand(RestCopy(r)); });
    add({u"ONEWIRE"}, [](const Text&, TextView r, TextView) { OneWireCommand(RestCopy(r)); });
    add({u"LCD", u"I2CLCD"}, [](const Text& w, TextView r, TextView) { LcdCommand(w, RestCopy(r)); });
    add({u"BITSTREAM"}, [](const Text&, TextView r, TextView) { BitstreamCommand(RestCopy(r)); });
    add({u"PIO"}, [](const Text&, TextView r, TextView) { PioCommand(RestCopy(r)); });
    add({u"MODE"}, [](const Text&, TextView r, TextView) { ModeCommand(RestCopy(r)); });
    add({u"STEPPER"}, [](const Text&, TextView r, TextView) { StepperCommand(RestCopy(r)); });
    add({u"RANDOMIZE"}, [](const Text&, TextView r, TextView) { RandomizeCommand(r); });
    add({u"SETPIN"}, [](const Text&, TextView r, TextView) { SetPinCommand(r); });
    add({u"PWM"}, [](const Text&, TextView r, TextView) { PwmCommand(r); });
    add({u"PULSE"}, [](const Text&, TextView r, TextView) { PulseCommand(r); });
    add({u"PORT"}, [](const Text&, TextView r, TextView) { PortCommand(r); });
    add({u"SETTICK"}, [](const Text&, TextView r, TextView) { SetTickCommand(r); });
    add({u"IRETURN"}, [](const Text&, TextView r, TextView) { IreturnCommand(r); });
    add({u"ON"}, [](const Text&, TextView r, TextView) { OnCommand(r); });
    add({u"ERROR"}, [](const Text&, TextView r, TextView) { ErrorCommand(r); });
    add({u"DATA", u"REM"}, [](const Text&, TextView, TextView) {});
    add({u"READ"}, [](const Text&, TextView r, TextView) { ReadCommand(r); });
    add({u"RESTORE"}, [](const Text&, TextView r, TextView) { RestoreCommand(r); });
    add({u"CONTINUE"}, [](const Text&, TextView, TextView u) { ContinueCommand(u); });
    add({u"STATIC"}, [](const Text&, TextView r, TextView) { StaticCommand(r); });
    add({u"INPUT"}, [](const Text&, TextView r, TextView) {
      if (!r.empty() && r[0] == u'#')
        InputFileStatement(r, false);
      else
        InputCommand(RestCopy(r), false);
    });
    add({u"OPEN"}, [](const Text&, TextView r, TextView) { OpenStatement(r); });
    add({u"CLOSE"}, [](const Text&, TextView r, TextView) { CloseStatement(r); });
    add({u"SEEK"}, [](const Text&, TextView r, TextView) { SeekStatement(r); });
    add({u"FILES", u"KILL", u"RENAME", u"COPY", u"MKDIR", u"RMDIR", u"CHDIR", u"DRIVE"},
        [](const Text& w, TextView r, TextView) { DriveStatement(w, r); });
    add({u"I2C"}, [](const Text&, TextView r, TextView) { I2cCommand(1, r); });
    add({u"I2C2"}, [](const Text&, TextView r, TextView) { I2cCommand(2, r); });
    add({u"SPI"}, [](const Text&, TextView r, TextView) { SpiCommand(1, r); });
    add({u"SPI2"}, [](const Text&, TextView r, TextView) { SpiCommand(2, r); });
    add({u"SERVO"}, [](const Text&, TextView r, TextView) { ServoCommand(r); });
    add({u"LINE"}, [](const Text&, TextView r, TextView) {
      // LINE INPUT keeps the text after INPUT as written; any other LINE draws.
      if (r.size() >= 5 && EqualsNoCase(r.substr(0, 5), u"INPUT") && (r.size() < 6 || !IsNameCode(r[5]))) {
        TextView after = r.substr(5);
        size_t first = after.find_first_not_of(u' ');
        if (first != TextView::npos && after[first] == u'#')
          InputFileStatement(after.substr(first), true);
        else
          InputCommand(Text(after), true);
        return;
      }
      DisplayGraphicsCommand(u"LINE", r);
    });
    add({u"PIN"}, [](const Text&, TextView r, TextView) { PinCommand(r); });
    add({u"GOTO"}, [](const Text&, TextView r, TextView) { GotoCommand(r); });
    add({u"GOSUB"}, [](const Text&, TextView r, TextView) { GosubCommand(r); });
    add({u"RETURN"}, [](const Text&, TextView r, TextView) { ReturnCommand(r); });
    add({u"IF"}, [](const Text&, TextView r, TextView) { IfCommand(r); });
    add({u"ELSEIF"}, [](const Text&, TextView r, TextView) { ElseIfCommand(r); });
    add({u"ELSE"}, [](const Text&, TextView r, TextView) { ElseCommand(r); });
    add({u"ENDIF"}, [](const Text&, TextView r, TextView) { EndIfCommand(r); });
    add({u"ENDSELECT"}, [](const Text&, TextView r, TextView) { EndSelectCommand(r); });
    add({u"SELECT"}, [](const Text&, TextView r, TextView) { SelectCommand(r); });
    add({u"CASE"}, [](const Text&, TextView r, TextView) { CaseCommand(r); });
    add({u"DO"}, [](const Text&, TextView r, TextView) { DoCommand(r); });
    add({u"LOOP"}, [](const Text&, TextView r, TextView) { LoopCommand(r); });
    add({u"WHILE"}, [](const Text&, TextView r, TextView) { WhileCommand(r); });
    add({u"WEND"}, [](const Text&, TextView r, TextView) { WendCommand(r); });
    add({u"FOR"}, [](const Text&, TextView r, TextView) { ForCommand(r); });
    add({u"NEXT"}, [](const Text&, TextView r, TextView) { NextCommand(r); });
    add({u"EXIT"}, [](const Text&, TextView, TextView u) { ExitCommand(u); });
    add({u"SUB", u"FUNCTION"}, [](const Text& w, TextView, TextView) { SubDefinitionReached(w); });
    add({u"END"}, [](const Text&, TextView r, TextView) { EndCommand(r); });
    add({u"CALL"}, [](const Text&, TextView r, TextView) { CallCommand(r); });
    return t;
  }();
  return table;
}

bool StartsWithChar(TextView text, char16_t c) { return !text.empty() && text[0] == c; }

// The word the board's command lists know a statement word by: END SELECT,
// joined into ENDSELECT, is listed under END.
const Text& BoardListWord(const Text& word) {
  static const Text kEnd = u"END";
  return word == u"ENDSELECT"sv ? kEnd : word;
}

// The board gate: refuses words the chosen board does not offer or that the
// simulator does not implement. True when the statement may go on.
bool PassesBoardGate(const Text& word, TextView rest) {
  if (!BoardCommandsLoaded || word.empty()) return true;
  const Text& key = BoardListWord(word);
  if (!IsBoardCommand(key)) {
    // A CSUB of the program passes too, so that its call gets the CSUB message.
    if (!StartsWithChar(rest, u'=') && !StartsWithChar(rest, u'(') && !SubMap.count(word) && !CsubMap.count(word)) {
      RaiseError(u"Unknown command " + word + u" (not a " + BoardName + u" command)");
      return false;
    }
    return true;
  }
  if (!IsSimulatedCommand(key) && !StartsWithChar(rest, u'=')) {
    RaiseError(word + u" is a " + BoardName + u" command that Vantrel does not simulate yet");
    return false;
  }
  return true;
}

// The first word of a statement's rest, upper-cased.
Text FirstWordOf(TextView rest) {
  size_t end = 0;
  while (end < rest.size() && IsNameCode(rest[end])) ++end;
  return UpperCase(rest.substr(0, end));
}

// A command word the program has taken for its own name: any word the
// chosen board has no command of (MODE where there is no video, WEB where
// there is no WiFi); a word the boards' documentation does not reserve,
// before "=", before the bracket of the program's array, or as the
// program's SUB; or the first word of a command of several words (UPDATE
// FIRMWARE) as the program's SUB, without the command's further word after it.
bool ProgramTakesCommandWord(const Text& word, TextView rest) {
  if (!IsBoardCommand(BoardListWord(word))) return true;
  auto isSub = [&word] { return SubMap.count(word) != 0 && FunctionSet.count(word) == 0; };
  if (IsUnreservedWord(word))
    return StartsWithChar(rest, u'=') || isSub() ||
           (StartsWithChar(rest, u'(') && FindVariableScope(word + u"()") >= 0);
  const TextView further = CommandFurtherWords(word);
  return !further.empty() && isSub() && further.find(u"|" + FirstWordOf(rest) + u"|") == TextView::npos;
}

TextView TrimView(TextView v) {
  size_t a = 0, b = v.size();
  while (a < b && v[a] == u' ') ++a;
  while (b > a && v[b - 1] == u' ') --b;
  return v.substr(a, b - a);
}

// A command whose arguments are a list takes as many as the boards read:
// counted when the statement is decoded, not each time it runs.
bool RefuseLongArgumentList(const Text& word, TextView rest) {
  if (rest.empty() || !TakesArgumentList(word)) return false;
  int close = 0;
  if (CountBracketArguments(rest, 0, close) <= BoardAllows(BoardLimit::kArguments)) return false;
  RaiseError(TooManyMessage(BoardLimit::kArguments));
  return true;
}

bool PanelKnown(const Text& name) {
  int width = 0, height = 0;
  bool monochrome = false;
  return FindPanel(name, width, height, monochrome);
}

}  // namespace

namespace {

// What a program statement's text decoded to the first time it ran: a
// handler of the table (with its word and where the rest lies in the text),
// an assignment, or a call of one of the program's SUBs. The text of a
// statement never changes while its program is loaded, so the next run of
// the statement goes straight to the same place; the decodes are forgotten
// whenever the program, its SUBs and CSUBs or the board's command set change.
// Only decodes that raised no error are kept: a statement that failed to
// decode goes the whole way, and so gives the same error, each time.
enum DecodeKind : uint8_t { kNotDecoded = 0, kDecodedHandler, kDecodedAssignment, kDecodedSubCall };

// (64 bytes, so that the run loop finds a statement's slot with a shift.)
struct alignas(64) StatementDecode {
  DecodeKind Kind = kNotDecoded;
  bool NeedsUpper = false;     // the handler also gets the rest upper-cased
  // Words that may run without their text (RunDirectNext, RunDirectIf ...).
  // kNoText: a handler that reads neither its text nor the parse text.
  // kEndRoutine: END SUB or END FUNCTION. kReturn, kEndSelect: RETURN and END
  // SELECT, their handlers called without the table. kAssignment: any
  // assignment, so that the run loop chooses a decoded statement's way with
  // one switch.
  enum DirectWord : uint8_t {
    kOther, kNext, kIf, kSelect, kCase, kGosub, kGoto, kNoText, kSubCall, kEndRoutine, kReturn, kEndSelect,
    kAssignment, kFor, kLoopWord, kOnJump, kInc, kPartTarget, kLeave, kDim, kLocal, kConst, kStatic, kPrint,
    kRead, kElseIf, kRestore, kLongString, kInputFile, kPause, kOpen, kClose, kSeek, kErase, kRandomize, kTrace,
    kDrive
  } Direct = kOther;
  // The statement's program line, copied when the slot is made (a slot
  // lives no longer than the program it was made for), so that the run loop
  // records the visit from the slot it dispatches on.
  int SourceLine = 0;
  Handler Run = nullptr;
  const Text* Word = nullptr;  // the table's own key: it outlives every run
  uint32_t RestStart = 0;      // the rest, as an offset and size in the text
  uint32_t RestSize = 0;
  uint32_t CursorPos = 1;      // the cursor after the word, as the handler finds it
  int SubHeader = 0;           // a SUB call's routine: its header statement and call kind
  int SubKind = 0;
  uint32_t Form = 0;           // its family's decoded form (KeepStatementForm), 0 none yet
  // The rest upper-cased, when the handler takes it (a few words only).
  std::unique_ptr<Text> Upper;
};
static_assert(sizeof(StatementDecode) == 64);

std::vector<StatementDecode> statementDecodes;
// statementDecodes.size(), kept apart: the run loop asks it before every
// statement, and a slot's size is no power of two.
size_t statementDecodeSlots = 0;
// The parts of single-line IFs, by statement and where the part starts in it.
std::unordered_map<uint64_t, StatementDecode> partDecodes;
// The call plans of SUB calls that are pieces of single-line IFs' parts, by
// the number their piece's decode keeps (from 1); forgotten with the program
// once another program's first piece is planned (a piece checks the
// program's generation before it runs). A plan stays where it is while
// more are added.
std::deque<DirectCall> partCalls;
uint32_t partCallsGeneration = 0;

// Where the decode of the statement being run goes, 0 for text that is not a
// program statement (EXECUTE, the command box).
int decodeTarget = 0;
// Set instead while a part of a statement decodes.
StatementDecode* partDecodeTarget = nullptr;

// The words whose handlers read neither their rest nor the parse text, so
// they run the same without it.
bool HandlerReadsNoText(const Text& word) {
  return word == u"RETURN"sv || word == u"ELSE"sv || word == u"ENDIF"sv || word == u"ENDSELECT"sv ||
         word == u"END"sv || word == u"IRETURN"sv;
}

// Slots up to the statement being decoded and every program statement, each
// new one knowing its statement's line.
void GrowStatementDecodes() {
  const size_t from = statementDecodes.size();
  statementDecodes.resize(std::max<size_t>(size_t(decodeTarget) + 1, size_t(StatementCount) + 1));
  const size_t lines = std::min(statementDecodes.size(), StatementTable.size());
  for (size_t i = from; i < lines; ++i) statementDecodes[i].SourceLine = StatementTable[i].SourceLine;
}

StatementDecode* DecodeSlot() {
  if (partDecodeTarget != nullptr) return partDecodeTarget;
  if (decodeTarget < 1) return nullptr;
  if (size_t(decodeTarget) >= statementDecodes.size()) GrowStatementDecodes();
  statementDecodeSlots = statementDecodes.size();
  return &statementDecodes[size_t(decodeTarget)];
}

// Keeps a decision of ExecuteStatementText for the statement being run. It is
// written before the handler runs, as the handler may load another program.
void RememberDecode(DecodeKind kind, Handler run, const Text* word, bool needsUpper, TextView rest,
                    const Text* subName) {
  StatementDecode* slot = DecodeSlot();
  decodeTarget = 0;
  partDecodeTarget = nullptr;
  if (!slot) return;
  slot->Kind = kind;
  slot->Run = run;
  slot->Word = word;
  slot->NeedsUpper = needsUpper;
  slot->RestStart = rest.empty() ? 0 : uint32_t(rest.data() - ParseText.data());
  slot->RestSize = uint32_t(rest.size());
  slot->CursorPos = uint32_t(ParsePos);
  slot->Upper = needsUpper ? std::make_unique<Text>(UpperCase(rest)) : nullptr;
  slot->Form = 0;
  slot->Direct = kind == kDecodedAssignment                 ? StatementDecode::kAssignment
                 : kind != kDecodedHandler || word == nullptr ? StatementDecode::kOther
                 : *word == u"NEXT"sv                   ? StatementDecode::kNext
                 : *word == u"FOR"sv                    ? StatementDecode::kFor
                 : *word == u"DO"sv || *word == u"LOOP"sv || *word == u"WHILE"sv || *word == u"WEND"sv
                     ? StatementDecode::kLoopWord
                 : *word == u"INC"sv                    ? StatementDecode::kInc
                 : *word == u"EXIT"sv || *word == u"CONTINUE"sv ? StatementDecode::kLeave
                 : *word == u"MID$"sv || *word == u"BYTE"sv || *word == u"BIT"sv ? StatementDecode::kPartTarget
                 : *word == u"IF"sv                     ? StatementDecode::kIf
                 : *word == u"ELSEIF"sv                 ? StatementDecode::kElseIf
                 : *word == u"SELECT"sv                 ? StatementDecode::kSelect
                 : *word == u"CASE"sv                   ? StatementDecode::kCase
                 : *word == u"ON"sv                     ? StatementDecode::kOnJump
                 : *word == u"GOSUB"sv                  ? StatementDecode::kGosub
                 : *word == u"GOTO"sv                   ? StatementDecode::kGoto
                 : *word == u"END"sv && (EqualsNoCase(rest, u"SUB"sv) || EqualsNoCase(rest, u"FUNCTION"sv))
                     ? StatementDecode::kEndRoutine
                 : *word == u"RETURN"sv                 ? StatementDecode::kReturn
                 : *word == u"ENDSELECT"sv              ? StatementDecode::kEndSelect
                 : *word == u"LOCAL"sv                  ? StatementDecode::kLocal
                 : *word == u"DIM"sv                    ? StatementDecode::kDim
                 : *word == u"CONST"sv                  ? StatementDecode::kConst
                 : *word == u"STATIC"sv                 ? StatementDecode::kStatic
                 : *word == u"PRINT"sv                  ? StatementDecode::kPrint
                 : *word == u"READ"sv                   ? StatementDecode::kRead
                 : *word == u"RESTORE"sv                ? StatementDecode::kRestore
                 : *word == u"LONGSTRING"sv             ? StatementDecode::kLongString
                 : *word == u"INPUT"sv || *word == u"LINE"sv ? StatementDecode::kInputFile
                 : *word == u"PAUSE"sv                  ? StatementDecode::kPause
                 : *word == u"OPEN"sv                   ? StatementDecode::kOpen
                 : *word == u"CLOSE"sv                  ? StatementDecode::kClose
                 : *word == u"SEEK"sv                   ? StatementDecode::kSeek
                 : *word == u"ERASE"sv                  ? StatementDecode::kErase
                 : *word == u"RANDOMIZE"sv              ? StatementDecode::kRandomize
                 : *word == u"TRACE"sv                  ? StatementDecode::kTrace
                 : *word == u"FILES"sv || *word == u"KILL"sv || *word == u"RENAME"sv || *word == u"COPY"sv ||
                         *word == u"MKDIR"sv || *word == u"RMDIR"sv || *word == u"CHDIR"sv || *word == u"DRIVE"sv
                     ? StatementDecode::kDrive
                 : HandlerReadsNoText(*word)            ? StatementDecode::kNoText
                                                        : StatementDecode::kOther;
  if (subName) {
    auto found = SubMap.find(*subName);
    slot->SubHeader = found == SubMap.end() ? 0 : found->second;
    slot->SubKind = FunctionSet.count(*subName) ? kCallFunction : kCallSub;
    if (slot->SubHeader != 0) slot->Direct = StatementDecode::kSubCall;
  }
}

// `index`: the program statement the text is, 0 for any other text.
void ExecuteStatementText(TextView text, int index, int base = -1) {
  if (index > 0 && base >= 0) SetStatementPartParseText(index, base, text);
  else if (index > 0) SetStatementParseText(index, StatementTable[size_t(index)].Text);
  else SetParseText(text);
  Text word;
  if (PeekCode() == u'?') {
    ++ParsePos;
    word = u"PRINT";
  } else {
    ReadNameInto(word);
  }
  if (ErrorPending) return;
  TextView rest = ParsePos <= ParseEnd ? TrimView(TextView(ParseText).substr(ParsePos - 1)) : TextView();
  // Upper-cased rest only for the few words that read it.
  Text upper;
  auto upperRest = [&]() -> TextView {
    if (upper.empty() && !rest.empty()) upper = UpperCase(rest);
    return upper;
  };
  if (word == u"ELSE"sv) {
    TextView u = upperRest();
    if (u.size() >= 2 && u.substr(0, 2) == u"IF"sv && (u.size() < 3 || !IsNameCode(u[2]))) {
      word = u"ELSEIF";
      rest = TrimView(rest.substr(2));
      upper = TrimSpaces(TextView(upper).substr(2));
    }
  } else if (word == u"END"sv) {
    TextView u = upperRest();
    if (u == u"IF"sv) word = u"ENDIF";
    else if (u == u"SELECT"sv) word = u"ENDSELECT";
  }
  if (!PassesBoardGate(word, rest)) return;
  if (const Text refusal = UnsimulatedFormAtCursor(word); !refusal.empty()) return RaiseError(refusal);
  if (word.empty()) {
    RaiseError("Syntax error");
    return;
  }
  const auto& table = DispatchTable();
  static const WordFilter commandFilter = [&table] {
    WordFilter f;
    for (const auto& entry : table) f.Add(entry.first);
    return f;
  }();
  auto it = commandFilter.MayContain(word) ? table.find(word) : table.end();
  // "PORT = 70": a command word that is also a built-in taking its arguments
  // in brackets names the program's variable when "=" follows it.
  if (it != table.end() && StartsWithChar(rest, u'=') && IsBuiltinFunction(word) && !ReadsWithoutBrackets(word))
    it = table.end();
  if (it != table.end() && ProgramTakesCommandWord(word, rest)) it = table.end();
  if (it != table.end()) {
    if (RefuseLongArgumentList(word, rest)) return;
    bool needsUpper = word == u"CONTINUE"sv || word == u"EXIT"sv;
    RememberDecode(kDecodedHandler, it->second, &it->first, needsUpper, rest, nullptr);
    it->second(word, rest, needsUpper ? upperRest() : TextView());
    return;
  }
  if (StartsWithChar(rest, u'=')) {
    RememberDecode(kDecodedAssignment, nullptr, nullptr, false, TextView(), nullptr);
    ExecuteAssignment(ParseText);
    return;
  }
  if (SubMap.count(word)) {
    RememberDecode(kDecodedSubCall, nullptr, nullptr, false, rest, &word);
    CallUserSub(word, rest);
    return;
  }
  if (CsubMap.count(word)) {
    RaiseError(u"CSUB " + word + u" is machine code for the Pico: it can't run on a PC (Deploy and try it on the Pico)");
    return;
  }
  if (StartsWithChar(rest, u'(')) {
    RememberDecode(kDecodedAssignment, nullptr, nullptr, false, TextView(), nullptr);
    ExecuteAssignment(ParseText);
    return;
  }
  RaiseError(u"Unknown command " + word);
}

// A program statement: the way its text decoded the last time, when that is
// known, or the whole decode, remembered for next time.
// Runs a statement or part decoded before; the parse text is set already.
void RunDecoded(const StatementDecode& d) {
  ParsePos = int(d.CursorPos);
  const TextView rest = TextView(ParseText).substr(d.RestStart, d.RestSize);
  switch (d.Kind) {
    case kDecodedHandler: {
      const Handler run = d.Run;
      const Text& word = *d.Word;
      if (d.NeedsUpper) {
        run(word, rest, *d.Upper);
      } else {
        run(word, rest, TextView());
      }
      return;
    }
    case kDecodedAssignment:
      ExecuteAssignment(ParseText);
      return;
    case kDecodedSubCall:
      CallUserSubAt(d.SubHeader, d.SubKind, rest);
      return;
    case kNotDecoded:
      break;
  }
}

// A NEXT, an IF, a SELECT CASE, a CASE or a SUB call run without its text; false where
// its handler runs it.
[[gnu::always_inline]] inline bool RunDirectWord(const StatementDecode& d, int index) {
  switch (d.Direct) {
    case StatementDecode::kNext:
      return RunDirectNext(index, int(d.RestStart), int(d.RestSize));
    case StatementDecode::kIf:
      return RunDirectIf(index);
    case StatementDecode::kSelect:
    case StatementDecode::kCase:
      return RunChoiceStatement(index, d.Form);
    case StatementDecode::kGosub:
      return RunGosubStatement(d.Form);
    case StatementDecode::kGoto:
      return RunGotoStatement(d.Form);
    case StatementDecode::kOnJump:
      return RunOnJumpStatement(index, d.Form);
    case StatementDecode::kNoText:
      d.Run(*d.Word, TextView(StatementTable[size_t(index)].Text).substr(d.RestStart, d.RestSize), TextView());
      return true;
    case StatementDecode::kSubCall:
      return RunDirectSubCall(index, d.SubHeader, d.SubKind);
    case StatementDecode::kEndRoutine:
      ReturnFromRoutine();
      return true;
    case StatementDecode::kReturn:
      ReturnCommand(TextView());
      return true;
    case StatementDecode::kEndSelect:
      EndSelectCommand(TextView());
      return true;
    case StatementDecode::kAssignment:
      return RunDirectAssignment(index);
    case StatementDecode::kFor:
      return RunForStatement(index, d.Form);
    case StatementDecode::kLoopWord:
      return RunLoopWordStatement(index, d.Form);
    case StatementDecode::kInc:
      return RunDirectInc(index, int(d.RestStart));
    case StatementDecode::kPartTarget:
      return RunDirectPartTarget(index, int(d.RestStart));
    case StatementDecode::kLeave:
      return RunLeaveStatement(d.Form);
    case StatementDecode::kLocal:
      return RunDeclarationStatement(index, kDeclareLocal);
    case StatementDecode::kDim:
      return RunDeclarationStatement(index, kDeclareDim);
    case StatementDecode::kConst:
      return RunDeclarationStatement(index, kDeclareConst);
    case StatementDecode::kStatic:
      return RunStaticStatement(index, int(d.RestStart));
    case StatementDecode::kPrint:
      return RunPrintStatement(index, d.Form);
    case StatementDecode::kRead:
      return RunReadStatement(index, d.Form);
    case StatementDecode::kElseIf:
      return RunElseIfStatement(index, d.Form);
    case StatementDecode::kRestore:
      return RunRestoreStatement(index, d.Form);
    case StatementDecode::kLongString:
      return RunLongStringStatement(index, d.Form);
    case StatementDecode::kInputFile:
      return RunInputFileStatement(index, d.Form);
    case StatementDecode::kPause:
      return RunPauseStatement(index, d.Form);
    case StatementDecode::kOpen:
      return RunOpenStatement(index, d.Form);
    case StatementDecode::kClose:
      return RunCloseStatement(index, d.Form);
    case StatementDecode::kSeek:
      return RunSeekStatement(index, d.Form);
    case StatementDecode::kErase:
      return RunEraseStatement(index, d.Form);
    case StatementDecode::kRandomize:
      return RunRandomizeStatement(index, d.Form);
    case StatementDecode::kTrace:
      return RunTraceStatement(index, d.Form);
    case StatementDecode::kDrive:
      return RunDriveStatement(index, d.Form);
    case StatementDecode::kOther:
      break;
    // Every slot holds one of the words (RememberDecode writes no other):
    // the switch needs no range test.
    default:
      __builtin_unreachable();
  }
  return false;
}

// A program statement that does not run without its text: the way its text
// decoded the last time, when that is known, or the whole decode,
// remembered for next time. Apart from the direct way so that the direct
// way keeps nothing of its own across its call.
[[gnu::noinline]] void RunStatementText(int index) {
  const Text& text = StatementTable[size_t(index)].Text;
  const size_t at = size_t(index);
  if (at < statementDecodeSlots && statementDecodes[at].Kind != kNotDecoded) {
    SetStatementParseText(index, text);
    if (ErrorPending) return;
    RunDecoded(statementDecodes[at]);
    return;
  }
  decodeTarget = index;
  ExecuteStatementText(text, index);
  decodeTarget = 0;
}

[[gnu::always_inline]] inline void ExecuteProgramStatement(int index) {
  const TextReadScope probe(index);
  // (An index past the decodes is checked before any pointer is formed.)
  // An assignment whose value reads no text, and some words, run without
  // their text (a slot not decoded yet is kOther, which runs nothing).
  const size_t at = size_t(index);
  if (at < statementDecodeSlots && RunDirectWord(statementDecodes[at], index)) return;
  RunStatementText(index);
}

// The statement after program statement `index` is the next one unless it
// jumps; whether it was reached by a jump is taken from the block's flag.
inline void NextStatementAfter(int index) {
  NextStatement = index + 1;
  ReachedByJump = BlockJumpFlag;
  BlockJumpFlag = false;
}

// A statement of a quiet run, from the start of its visit: its decode slot,
// when it has one, gives the line the trace ring records and the way it runs.
[[gnu::always_inline]] inline void ExecuteQuietStatement(int index) {
  const TextReadScope probe(index);
  const size_t at = size_t(index);
  if (at < statementDecodeSlots) [[likely]] {
    const StatementDecode& d = statementDecodes[at];
    WriteTraceVisit(d.SourceLine, index);
    NextStatementAfter(index);
    if (RunDirectWord(d, index)) return;
    RunStatementText(index);
    return;
  }
  WriteTraceVisit(StatementTable[at].SourceLine, index);
  NextStatementAfter(index);
  RunStatementText(index);
}

}  // namespace

namespace {
void ForgetPauseForms();
void ForgetRandomizeForms();
}  // namespace

void ForgetStatementDecodes() {
  statementDecodes.clear();
  statementDecodeSlots = 0;
  partDecodes.clear();
  partDecodeTarget = nullptr;
  decodeTarget = 0;
  ++ProgramGeneration;
  ForgetDecodedExpressions();
  ForgetLoopWordForms();
  ForgetElseIfForms();
  ForgetLongStringForms();
  ForgetForForms();
  ForgetChoiceForms();
  ForgetJumpForms();
  ForgetPrintForms();
  ForgetReadForms();
  ForgetInputFileForms();
  ForgetPauseForms();
  ForgetEraseForms();
  ForgetPieceDeclarations();
  ForgetRandomizeForms();
  ForgetTraceForms();
  ForgetTextReadRuns();
}

bool WholeStatementAtCursor(int index) {
  return index >= 1 && index <= StatementCount && ParseOwner == index && ParseBase == 0 &&
         ParseGeneration == ProgramGeneration && size_t(ParseEnd) == StatementTable[size_t(index)].Text.size();
}

FormPlace FormPlaceAtCursor() {
  FormPlace place;
  const int index = CurrentStatement;
  if (WholeStatementAtCursor(index)) {
    place.Statement = index;
    place.Whole = true;
  } else {
    uint64_t key = 0;
    if (index < 1 || ParseOwner != index || ParseGeneration != ProgramGeneration ||
        !PartKey(index, ParseBase, size_t(ParseEnd), key))
      return place;
    const auto found = partDecodes.find(key);
    if (found == partDecodes.end() || found->second.Kind != kDecodedHandler || found->second.Form != 0) return place;
    place.Statement = index;
    place.Piece = key;
  }
  place.Generation = ProgramGeneration;
  return place;
}

void KeepForm(const FormPlace& place, uint32_t form) {
  if (place.Statement == 0 || place.Generation != ProgramGeneration) return;
  if (place.Whole) return KeepStatementForm(place.Statement, form);
  const auto found = partDecodes.find(place.Piece);
  if (found != partDecodes.end() && found->second.Kind == kDecodedHandler) found->second.Form = form;
}

void KeepStatementForm(int index, uint32_t form) {
  if (index >= 1 && size_t(index) < statementDecodes.size() && statementDecodes[size_t(index)].Kind == kDecodedHandler)
    statementDecodes[size_t(index)].Form = form;
}

// A program can ask for more memory than there is (a huge array of long
// texts): the failed allocation becomes an error of the statement that made
// it, so the run stops cleanly and the process, the console and the editor's
// text survive.
void ExecuteStatement(TextView text) {
  SyncBoundElements();
  try {
    ExecuteStatementText(text, 0);
  } catch (const std::bad_alloc&) {
    RaiseError("Not enough memory");
  }
}

namespace {

// The number of the call plan of the SUB call piece whose decode is `d`
// (made empty the first time: the call's text path plans it on its next run).
uint32_t PartCallPlan(StatementDecode& d) {
  if (partCallsGeneration != ProgramGeneration) {
    partCalls.clear();
    partCallsGeneration = ProgramGeneration;
  }
  if (d.Form == 0 || d.Form > partCalls.size()) {
    partCalls.emplace_back();
    d.Form = uint32_t(partCalls.size());
  }
  return d.Form;
}

}  // namespace

bool FindDirectPiece(int index, int base, int size, DirectPiece& piece) {
  piece = DirectPiece();
  uint64_t key = 0;
  if (!PartKey(index, base, size_t(size), key)) return false;
  const auto found = partDecodes.find(key);
  if (found == partDecodes.end() || found->second.Kind == kNotDecoded) return false;
  const StatementDecode& d = found->second;
  piece.RestStart = base + int(d.RestStart);
  piece.RestSize = int(d.RestSize);
  if (d.Kind == kDecodedAssignment) {
    piece.Kind = DirectPiece::kAssignment;
    piece.Form = HoldPartForm(index, base, size, false);
  } else if (d.Kind == kDecodedSubCall) {
    if (d.SubHeader == 0) return false;
    piece.Kind = DirectPiece::kSubCall;
    piece.Header = d.SubHeader;
    piece.CallKind = d.SubKind;
    piece.Form = PartCallPlan(found->second);
  } else if (d.Kind != kDecodedHandler) {
    return false;
  } else {
    switch (d.Direct) {
      // (GOSUB and GOTO keep their target statement as their form.)
      case StatementDecode::kGosub:
      case StatementDecode::kGoto:
        if (d.Form == 0) return false;
        piece.Form = d.Form;
        piece.Kind = d.Direct == StatementDecode::kGosub ? DirectPiece::kGosub : DirectPiece::kGoto;
        break;
      case StatementDecode::kInc:
        piece.Kind = DirectPiece::kInc;
        piece.Form = HoldPartForm(index, piece.RestStart, 0, true);
        break;
      case StatementDecode::kPartTarget: piece.Kind = DirectPiece::kPartTarget; break;
      case StatementDecode::kReturn: piece.Kind = DirectPiece::kNoText; break;
      // (END alone: ELSE and END IF refuse themselves in a part, which a
      // part of one piece run on its own would not have them do)
      case StatementDecode::kNoText:
        if (*d.Word != u"END"sv) return false;
        piece.Kind = DirectPiece::kNoText;
        break;
      case StatementDecode::kPrint:
        piece.Form = PrintFormAt(index, piece.RestStart, piece.RestSize);
        if (piece.Form == 0) return false;
        piece.Kind = DirectPiece::kPrint;
        break;
      case StatementDecode::kRead:
        piece.Form = ReadFormAt(index, piece.RestStart, piece.RestSize);
        if (piece.Form == 0) return false;
        piece.Kind = DirectPiece::kKeptForm;
        piece.Family = uint8_t(d.Direct);
        break;
      case StatementDecode::kIf:
        piece.Form = PartIfFormAt(index, piece.RestStart, piece.RestSize);
        if (piece.Form == 0) return false;
        piece.Kind = DirectPiece::kIf;
        break;
      case StatementDecode::kNext:
        piece.Kind = DirectPiece::kNext;
        break;
      // (Their handlers kept the form in the piece's decode: FormPlaceAtCursor.)
      case StatementDecode::kLongString:
      case StatementDecode::kInputFile:
      case StatementDecode::kOpen:
      case StatementDecode::kClose:
      case StatementDecode::kSeek:
      case StatementDecode::kDrive:
      case StatementDecode::kLocal:
      case StatementDecode::kDim:
      case StatementDecode::kConst:
      case StatementDecode::kErase:
      case StatementDecode::kRandomize:
      case StatementDecode::kTrace:
      case StatementDecode::kRestore:
        if (d.Form == 0) return false;
        piece.Form = d.Form;
        piece.Kind = DirectPiece::kKeptForm;
        piece.Family = uint8_t(d.Direct);
        break;
      case StatementDecode::kLeave:
      case StatementDecode::kFor:
      case StatementDecode::kLoopWord:
      case StatementDecode::kOnJump:
        if (d.Form == 0) return false;
        piece.Form = d.Form;
        piece.Kind = d.Direct == StatementDecode::kLeave      ? DirectPiece::kLeave
                     : d.Direct == StatementDecode::kFor      ? DirectPiece::kFor
                     : d.Direct == StatementDecode::kLoopWord ? DirectPiece::kLoopWord
                                                              : DirectPiece::kOnJump;
        break;
      default:
        return false;
    }
  }
  if (piece.Kind == DirectPiece::kNoText) {
    piece.Run = d.Run;
    piece.Word = d.Word;
  }
  piece.Base = base;
  piece.Size = size;
  return true;
}

namespace {

// A SUB call piece from its plan, as the statement form runs it.
bool RunPartSubCall(const DirectPiece& piece, int index) {
  if (partCallsGeneration != ProgramGeneration || size_t(piece.Form) - 1 >= partCalls.size()) return false;
  return RunDirectSubCall(index, piece.Header, piece.CallKind, &partCalls[piece.Form - 1]);
}

// A piece whose word's handler reads no text: the handler its decode found,
// called without the piece's text set.
[[gnu::noinline]] bool RunNoTextPiece(const DirectPiece& piece, int index) {
  piece.Run(*piece.Word,
            TextView(StatementTable[size_t(index)].Text).substr(size_t(piece.RestStart), size_t(piece.RestSize)),
            TextView());
  return true;
}

// A piece run from the form its family kept for it.
[[gnu::noinline]] bool RunKeptFormPiece(const DirectPiece& piece, int index) {
  switch (StatementDecode::DirectWord(piece.Family)) {
    case StatementDecode::kLongString: return RunLongStringStatement(index, piece.Form);
    case StatementDecode::kInputFile: return RunInputFileStatement(index, piece.Form);
    case StatementDecode::kOpen: return RunOpenStatement(index, piece.Form);
    case StatementDecode::kClose: return RunCloseStatement(index, piece.Form);
    case StatementDecode::kSeek: return RunSeekStatement(index, piece.Form);
    case StatementDecode::kDrive: return RunDriveStatement(index, piece.Form);
    case StatementDecode::kLocal: return RunDeclarationPiece(index, piece.Form, kDeclareLocal);
    case StatementDecode::kDim: return RunDeclarationPiece(index, piece.Form, kDeclareDim);
    case StatementDecode::kConst: return RunDeclarationPiece(index, piece.Form, kDeclareConst);
    case StatementDecode::kErase: return RunEraseStatement(index, piece.Form);
    case StatementDecode::kRandomize: return RunRandomizeStatement(index, piece.Form);
    case StatementDecode::kTrace: return RunTraceStatement(index, piece.Form);
    case StatementDecode::kRestore: return RunRestoreStatement(index, piece.Form);
    case StatementDecode::kRead: return RunReadStatement(index, piece.Form);
    default: return false;
  }
}

}  // namespace

bool RunDirectPiece(const DirectPiece& piece, int index) {
  switch (piece.Kind) {
    case DirectPiece::kAssignment:
      return piece.Form != 0 ? RunHeldForm(piece.Form, index) : RunDirectPartAssignment(index, piece.Base, piece.Size);
    case DirectPiece::kGosub:
      return RunGosubStatement(piece.Form);
    case DirectPiece::kGoto:
      return RunGotoStatement(piece.Form);
    case DirectPiece::kInc:
      return piece.Form != 0 ? RunHeldForm(piece.Form, index) : RunDirectInc(index, piece.RestStart);
    case DirectPiece::kPartTarget:
      return RunDirectPartTarget(index, piece.RestStart);
    case DirectPiece::kPrint:
      return RunPrintStatement(index, piece.Form);
    case DirectPiece::kIf:
      return RunPartIf(index, piece.Form);
    case DirectPiece::kNoText:
      return RunNoTextPiece(piece, index);
    case DirectPiece::kSubCall:
      return RunPartSubCall(piece, index);
    case DirectPiece::kLeave:
      return RunLeaveStatement(piece.Form);
    case DirectPiece::kFor:
      return RunForStatement(index, piece.Form);
    case DirectPiece::kLoopWord:
      return RunLoopWordStatement(index, piece.Form);
    case DirectPiece::kOnJump:
      return RunOnJumpStatement(index, piece.Form);
    case DirectPiece::kNext:
      return RunDirectNext(index, piece.RestStart, piece.RestSize);
    case DirectPiece::kKeptForm:
      return RunKeptFormPiece(piece, index);
    case DirectPiece::kNone:
      break;
  }
  return false;
}

void ExecuteStatementPart(int index, int base, TextView text) {
  try {
    uint64_t key = 0;
    if (!PartKey(index, base, text.size(), key)) {
      ExecuteStatementText(text, index, base);
      return;
    }
    StatementDecode& d = partDecodes[key];
    if (d.Kind != kNotDecoded) {
      SetStatementPartParseText(index, base, text);
      RunDecoded(d);
      return;
    }
    partDecodeTarget = &d;
    decodeTarget = 0;
    ExecuteStatementText(text, index, base);
    partDecodeTarget = nullptr;
  } catch (const std::bad_alloc&) {
    partDecodeTarget = nullptr;
    RaiseError("Not enough memory");
  }
}

void RunCurrentStatement() {
  if (CurrentStatement >= 1 && CurrentStatement <= StatementCount) {
    try {
      RunTableStatement();
    } catch (const std::bad_alloc&) {
      StatementOutOfMemory();
    }
    return;
  }
  NextStatementAfter(CurrentStatement);
}

namespace {

// What every program statement does before its own work: the trace ring
// records the visit, the statement after it is the next one unless it jumps.
inline void BeginTableStatement(int index) {
  RecordTraceVisit(StatementTable[size_t(index)].SourceLine, index);
  NextStatementAfter(index);
}

// A statement while something needs a look before it: the trace ring still
// fills or TRACE ON prints, a parameter is bound to an array element (they
// agree before any statement reads either), or a single-line IF's part
// waits to go on.
[[gnu::noinline]] void RunTableStatementCarefully(int index) {
  BeginTableStatement(index);
  SyncBoundElements();
  if (PendingPartResume.Statement != 0 && RunPendingPart()) [[unlikely]]
    return;
  ExecuteProgramStatement(index);
}

}  // namespace

bool QuietStatementAhead() {
  return !((TraceHistory.Count < kTraceHistorySize) | TracePrintOn | ElementBindingsActive |
           (PendingPartResume.Statement != 0));
}

void RunTableStatement() {
  const int index = CurrentStatement;
  if (!QuietStatementAhead()) [[unlikely]] {
    RunTableStatementCarefully(index);
    return;
  }
  BeginTableStatement(index);
  ExecuteProgramStatement(index);
}

namespace {

// Between two statements of a quiet run: whether the one just run left the
// run as quiet as it found it and the next one is in the program. Whatever
// the run loop's full look reads (an error, the run state, an interrupt
// source, the debugger, the time-out, an element binding, a single-line IF
// part waiting, TRACE ON, ON ERROR SKIP) asks for that look through the one
// word when it changes, so this reads the word and the next statement only.
[[gnu::always_inline]] inline bool QuietAfterStatement() {
  return !LookAsked() & (unsigned(NextStatement) - 1u < unsigned(StatementCount));
}

}  // namespace

bool QuietRunActive = false;

namespace {

// Whether the look was asked for only because a single-line IF's part
// waits to go on.
inline bool LookAskedForPartOnly() { return LookWord.load(std::memory_order_relaxed) == kLookPartResume; }

// Between two statements of a quiet run, when the look asked for is only
// that of a single-line IF's part waiting to go on (LookAskedForPartOnly,
// told by the caller): the statement it waits on (the next one, in the
// program) is run here as the careful way runs it, the rest of its part,
// instead of the run loop's full look ending the quiet run. Nothing else
// the look reads has changed (that would have asked for the look itself),
// so the statements run as before and between the same others. False where
// the full look must run.
bool RunWaitingPartQuietly() {
  if (unsigned(NextStatement) - 1u >= unsigned(StatementCount) || !TakePartResumeRequest()) return false;
  CurrentStatement = NextStatement;
  ResumeStatement = -1;
  try {
    RunTableStatementCarefully(CurrentStatement);
  } catch (const std::bad_alloc&) {
    StatementOutOfMemory();
  }
  return true;
}

// The parts waiting to go on, run as above while that is all the look was
// asked for, each counted; see GoOnPastWaitingParts.
[[gnu::noinline]] int RunWaitingParts(int left) {
  for (;;) {
    if (!RunWaitingPartQuietly()) return -left;
    if (--left == 0) return 0;
    if (QuietAfterStatement()) return left;
    if (!LookAskedForPartOnly()) return -left;
  }
}

// After a statement that asked for a look, with `left` statements of the
// budget left: the parts waiting to go on run as above while that is all
// the look was asked for, each counted. Gives what is left then, when the
// quiet run goes on after them (1 or more), or less that when it ends here
// (0 or less). (Out of line, and given back by value: the quiet run's loop
// keeps its registers for its usual way; and a look asked for anything
// else, such as ON ERROR SKIP's, is told at once, before any register is
// saved.)
[[gnu::noinline]] int GoOnPastWaitingParts(int left) {
  if (!LookAskedForPartOnly()) return -left;
  return RunWaitingParts(left);
}

}  // namespace

int RunQuietStatements(int budget) {
  // Each later statement follows a test that found no error pending.
  ErrorPending = false;
  QuietRunActive = true;
  // (Counted down: the statements run are the budget less what is left.)
  for (int left = std::max(budget, 1);;) {
    const int index = CurrentStatement;
    try {
      ExecuteQuietStatement(index);
    } catch (const std::bad_alloc&) {
      StatementOutOfMemory();
    }
    if (--left == 0 || !QuietAfterStatement()) [[unlikely]] {
      const int after = left != 0 ? GoOnPastWaitingParts(left) : 0;
      if (after <= 0) {
        // (The statements are counted once at the end: only a step, which
        // is never quiet, reads the count while statements run.)
        const int ran = std::max(budget, 1) + after;
        StepRan += ran - 1;
        QuietRunActive = false;
        return ran;
      }
      left = after;
    }
    CurrentStatement = NextStatement;
    ResumeStatement = -1;
  }
}

void RunQuietStatement() {
  try {
    ExecuteQuietStatement(CurrentStatement);
  } catch (const std::bad_alloc&) {
    StatementOutOfMemory();
  }
}

void StatementOutOfMemory() {
  decodeTarget = 0;
  RaiseError("Not enough memory");
}

namespace {

// Each single-line IF of a text that is no program statement keeps a copy of
// the rest of it while its part runs, so an EXECUTE of many nested IFs is
// refused before it starts: more THENs than IFs may nest, or so many that
// their copies would together pass the longest text a program may make.
bool RefuseDeepExecuteIfs(TextView command) {
  const int64_t byLength = kMaxTextLength / int64_t(std::max<size_t>(command.size(), 1));
  const int64_t allowed = std::min<int64_t>(kMaxSingleLineIfNesting, std::max<int64_t>(byLength, 1));
  int64_t thens = 0;
  TextView rest = command;
  for (;;) {
    const int pos = FindWordOutsideQuotes(rest, u"THEN");
    if (pos == 0) return false;
    if (++thens > allowed) break;
    rest = rest.substr(size_t(pos - 1 + 4));
  }
  RaiseError("Single-line IFs nested too deeply");
  return true;
}

}  // namespace

void ExecuteCommand(TextView text) {
  SetParseText(text);
  if (ExecuteActive) {
    RaiseError("EXECUTE cannot be used inside EXECUTE");
    return;
  }
  Text command = TrimSpaces(EvalStringExpr());
  if (!ErrorPending) ExpectStatementEnd();
  if (ErrorPending) return;
  bool inString = false;
  for (char16_t c : command) {
    if (c == u'"') inString = !inString;
    else if (c == u':' && !inString) {
      RaiseError("EXECUTE: multiple statements separated by : are not allowed");
      return;
    }
  }
  if (command.empty() || RefuseDeepExecuteIfs(command)) return;
  ExecuteActive = true;
  ExecuteStatement(command);
  ExecuteActive = false;
  ForgetTextReadRuns();
}

void SyncCommand(TextView text) {
  SetParseText(text);
  int64_t now = MsClock() * 1000;
  if (AtStatementEnd()) {
    if (SyncPeriod < 1) {
      RaiseError("SYNC: set the period first with SYNC time [, U | M | S]");
      return;
    }
    if (now < SyncNextTime) {
      WaitUntil = (SyncNextTime + 999) / 1000;
      SyncNextTime += SyncPeriod;
      RunState = kTimedWait;
    } else {
      int64_t behind = (now - SyncNextTime) / SyncPeriod + 1;
      SyncNextTime += behind * SyncPeriod;
    }
    return;
  }
  double time = EvalNumber();
  double factor = 1;
  if (!ErrorPending && MatchChar(u',')) {
    Text unit = ReadName();
    if (unit == u"U"sv) factor = 1;
    else if (unit == u"M"sv) factor = 1000;
    else if (unit == u"S"sv) factor = 1000000;
    else {
      RaiseError("SYNC: the period is U (microseconds), M (milliseconds) or S (seconds)");
      return;
    }
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (!(time > 0)) {
    RaiseError("SYNC: the time must be more than 0");
    return;
  }
  // A period beyond a year of microseconds is clamped: no wait can be longer.
  double period = std::round(time * factor);
  if (!(period <= 3.2e13)) period = 3.2e13;
  SyncPeriod = int64_t(period);
  if (SyncPeriod < 1) SyncPeriod = 1;
  SyncNextTime = now + SyncPeriod;
  if (SyncPeriod < 1000)
    LogActivity(u"SYNC: " + IntToText(SyncPeriod) + u" us is shorter than Vantrel can time (1 ms)");
}

namespace {

// The options set away from their defaults, one line each as the program
// would set them.
std::vector<Text> ChangedOptionLines() {
  std::vector<Text> lines;
  if (Autorun != u"Off") lines.push_back(u"OPTION AUTORUN " + (Autorun == u"On" ? Text(u"ON") : Autorun));
  if (BoardSystemClockHz() != BoardDefaultClockHz())
    lines.push_back(u"OPTION CPUSPEED (KHz) " + IntToText(BoardSystemClockHz() / 1000));
  if (!LcdPanel.empty()) lines.push_back(u"OPTION LCDPANEL " + LcdPanel + u", " + LcdOrientation);
  if (!GpsOptionLine.empty()) lines.push_back(u"OPTION GPS " + GpsOptionLine);
  if (OptionExplicit) lines.push_back(u"OPTION EXPLICIT");
  static const char16_t* const kDefaults[] = {nullptr, u"INTEGER", u"STRING", u"NONE"};
  if (OptionDefault >= 1 && OptionDefault <= 3) lines.push_back(Text(u"OPTION DEFAULT ") + kDefaults[OptionDefault]);
  if (OptionBase != 0) lines.push_back(u"OPTION BASE " + IntToText(OptionBase));
  if (OptionAngleDegrees) lines.push_back(u"OPTION ANGLE DEGREES");
  if (OptionEscape) lines.push_back(u"OPTION ESCAPE");
  return lines;
}

// OPTION LIST, at the prompt as on the boards: the options changed from
// their defaults, then the version and the firmware.
void OptionListCommand() {
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (!CommandBoxActive) return RaiseError("OPTION LIST can only be used at the command prompt");
  FlushConsoleOutput();
  for (const Text& line : ChangedOptionLines()) AddOutputLine(line);
  AddOutputLine(u"MM.VER = 7");
  AddOutputLine(BytesToText(FirmwareBanner()) + u"  (simulated by Vantrel)");
}

}  // namespace

namespace {

// Whether any array exists: among the globals, the locals of every call in
// progress, or the arrays STATIC keeps between calls. OPTION BASE would move
// their bounds under them.
bool AnyArrayDeclared() {
  auto holdsArray = [](const VariableMap& map) {
    for (const auto& [key, record] : map.Records())
      if (record.Dims > 0) return true;
    return false;
  };
  for (int level = 0; level <= ScopeLevel && level < kScopeCount; ++level)
    if (holdsArray(ScopeTable[level].Variables)) return true;
  return holdsArray(StaticStore);
}

}  // namespace

int ReadDefaultType() {
  if (MatchKeyword(u"INTEGER")) return 1;
  if (MatchKeyword(u"STRING")) return 2;
  if (MatchKeyword(u"NONE")) return 3;
  return 0;
}

void OptionCommand(TextView text) {
  SetParseText(text);
  if (MatchKeyword(u"LIST")) {
    OptionListCommand();
  } else if (MatchKeyword(u"EXPLICIT")) {
    OptionExplicit = 1;
  } else if (MatchKeyword(u"DEFAULT")) {
    OptionDefault = ReadDefaultType();
  } else if (MatchKeyword(u"BASE")) {
    double n = std::round(EvalNumber());
    if (ErrorPending) return;
    if (n != 0 && n != 1) RaiseError("OPTION BASE must be 0 or 1");
    else if (AnyArrayDeclared()) RaiseError("OPTION BASE must be used before any arrays are declared");
    else OptionBase = int(n);
  } else if (MatchKeyword(u"ANGLE")) {
    if (MatchKeyword(u"DEGREES")) OptionAngleDegrees = true;
    else if (MatchKeyword(u"RADIANS")) OptionAngleDegrees = false;
    else RaiseError("OPTION ANGLE must be RADIANS or DEGREES");
  } else if (MatchKeyword(u"AUTORUN")) {
    if (MatchKeyword(u"ON")) {
      Autorun = u"On";
    } else if (MatchKeyword(u"OFF")) {
      Autorun = u"Off";
    } else {
      double n = std::round(EvalNumber());
      if (!ErrorPending) {
        if (n >= 1 && n <= 3) Autorun = IntToText(int64_t(n));
        else RaiseError("OPTION AUTORUN must be ON, OFF or a flash slot 1 to 3");
      }
    }
    RefreshStoragePanel();
  } else if (MatchKeyword(u"LCDPANEL")) {
    if (MatchKeyword(u"DISABLE")) {
      ConfigureDisplayPanel(Text(), LcdOrientation);
      return;
    }
    Text name = ReadName();
    Text orientation = u"LANDSCAPE";
    if (MatchChar(u',')) orientation = ReadName();
    if (const Text refusal = UnsimulatedFormRefusal(u"OPTION LCDPANEL " + name); !refusal.empty()) {
      RaiseError(refusal);
      return;
    }
    if (!PanelKnown(name)) {
      RaiseError(u"OPTION LCDPANEL: " + name + u" is not a panel Vantrel knows (see Window > Modules > Display)");
      return;
    }
    ConfigureDisplayPanel(name, orientation);
    if (!DisplayWindowShown) ShowDisplayWindow(true);
  } else if (MatchKeyword(u"ESCAPE")) {
    // The loader reads the string constants with their escapes; it can do
    // that only for an OPTION ESCAPE the program starts with.
    if (!OptionEscape) RaiseError("OPTION ESCAPE must be placed at the start of the program");
  } else if (MatchKeyword(u"CONTINUATION")) {
    // The loader joins continued lines whichever way this is set.
    if (!MatchKeyword(u"LINES") || (!MatchKeyword(u"ON") && !MatchKeyword(u"OFF")))
      RaiseError("OPTION CONTINUATION LINES must be ON or OFF");
  } else if (MatchKeyword(u"DISK")) {
    // The boards save and load their options as a copy of their own memory,
    // which the simulation does not have.
    const Text form = MatchKeyword(u"SAVE") ? u"OPTION DISK SAVE" : MatchKeyword(u"LOAD") ? u"OPTION DISK LOAD" : u"";
    if (form.empty()) return RaiseError("Expected OPTION DISK SAVE or OPTION DISK LOAD");
    const Text refusal = UnsimulatedFormRefusal(form);
    RaiseError(refusal.empty() ? form + u" is a command that Vantrel does not simulate yet" : refusal);
  } else if (MatchKeyword(u"GPS")) {
    OptionGpsCommand();
  } else if (MatchKeyword(u"CPUSPEED")) {
    OptionCpuSpeed();
  } else if (MatchKeyword(u"WIFI")) {
    if (!IsWebMite) {
      RaiseError("OPTION WIFI is only on the WebMite");
      return;
    }
    Text ssid = EvalStringExpr();
    Text password;
    if (!ErrorPending && MatchChar(u',')) {
      password = EvalStringExpr();
      if (!ErrorPending && MatchChar(u',')) {
        EvalStringExpr();
        if (!ErrorPending && MatchChar(u',')) {
          Text address = EvalStringExpr();
          if (!ErrorPending && !address.empty()) WifiIpAddress = address;
        }
      }
    }
    if (ErrorPending) return;
    WifiSsid = ssid;
    WifiPassword = password;
    Text reason = ConnectWifi(ssid, password, true);
    if (!reason.empty())
      Ide().SetStatus(u"OPTION WIFI: could not connect to " + ssid + u" (see the WiFi Sim window)");
  }
}

namespace {

// PAUSE as its text decoded: the length of its wait, in milliseconds.
struct PauseForm {
  StatementOperand Time;
};

// Forms of whole program statements, by the number Form of their statement
// decode (1 onwards); forgotten with the program's decodes.
std::vector<PauseForm> pauseForms;

// Reads PAUSE's rest (at `from` in `source`, program statement `statement`
// or 0) into its form.
PauseForm DecodePause(int statement, TextView source, int from, int size) {
  return PauseForm{DecodeOperand(statement, source, from, size)};
}

// PAUSE: the run waits that long, a timed wait that the run loop ends at
// its time and that Stop and interrupts cut short; a wait beyond the
// clock's reach is clamped, a negative length or a NaN refused.
void RunPause(const PauseForm& form, int statement, TextView source) {
  ValueRecord time;
  if (!RunNumberOperand(form.Time, statement, source, time)) return;
  double value = time.Number();
  // NaN is no length of time (it would wait for the longest one).
  if (value < 0 || std::isnan(value)) {
    RaiseError("Number out of bounds");
    return;
  }
  if (!(value <= kMaxWaitMs)) value = kMaxWaitMs;
  WaitUntil = MsClock() + RoundHalfAway(value);
  RunState = kTimedWait;
}

// The program's decodes are forgotten: so are the PAUSE forms.
void ForgetPauseForms() { pauseForms.clear(); }

}  // namespace

// PAUSE's text handler: decoded once where it can be kept.
void PauseCommand(TextView text) { RunFromDecodedText(text, pauseForms, DecodePause, RunPause); }

bool RunPauseStatement(int statement, uint32_t form) { return RunKeptForm(pauseForms, statement, form, RunPause); }

namespace {

// RANDOMIZE as its text decoded: the clock's time or a seed worked out.
struct RandomizeForm {
  bool Clock = false;
  StatementOperand Seed;
};
std::deque<RandomizeForm> randomizeForms;
void ForgetRandomizeForms() { randomizeForms.clear(); }

RandomizeForm DecodeRandomize(int statement, TextView source, int from, int size) {
  RandomizeForm form;
  form.Clock = TrimView(source.substr(size_t(from), size_t(size))).empty();
  if (!form.Clock) form.Seed = DecodeOperand(statement, source, from, size);
  return form;
}

// RANDOMIZE: the generator starts again from the seed, rounded half to even,
// or from the clock's time.
void RunRandomize(const RandomizeForm& form, int statement, TextView source) {
  if (form.Clock) return SeedRandom(uint64_t(MsClock()));
  ValueRecord seed;
  if (!RunNumberOperand(form.Seed, statement, source, seed)) return;
  SeedRandom(uint64_t(RoundHalfEven(seed.Number())));
}

// A program statement's RANDOMIZE run from the form its first run kept.
bool RunRandomizeStatement(int statement, uint32_t form) {
  return RunKeptForm(randomizeForms, statement, form, RunRandomize);
}

}  // namespace

// RANDOMIZE's text handler: decoded once where it can be kept.
void RandomizeCommand(TextView text) { RunFromDecodedText(text, randomizeForms, DecodeRandomize, RunRandomize); }

void ClsCommand(TextView text) {
  StartConsoleAfresh();
  DisplayGraphicsCommand(u"CLS", text);
}

void RefreshCommand(TextView text) {
  if (!TrimSpaces(text).empty()) {
    RaiseError("REFRESH takes no arguments");
    return;
  }
  DisplayDirty = true;
  RefreshDisplayWindow();
}

void ErrorCommand(TextView text) {
  if (TrimSpaces(text).empty()) {
    RaiseError("Error");
    return;
  }
  SetParseText(text);
  Text message = EvalStringExpr();
  if (!ErrorPending) RaiseError(message);
}

void SeedRandom(uint64_t seed) {
  waitingSeed = seed;
  seedWaiting = true;
}

double NextRandom() { return std::uniform_real_distribution<double>(0.0, 1.0)(RandomEngine()); }

void ResetExecState() {
  OptionAngleDegrees = false;
  ReachedByJump = false;
  BlockJumpFlag = false;
  SyncPeriod = 0;
  SyncNextTime = 0;
  ExecuteActive = false;
}
