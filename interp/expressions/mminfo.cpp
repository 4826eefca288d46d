// MM.INFO: one table of items tried in order; fixed answers stand for a real
// Pico, the others read the state the rest of the system keeps.
#include "interp/expressions/mminfo.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "board/pio/dma.h"
#include "board/services.h"
#include "board/system_clock.h"
#include "interp/expressions/corefunc_core.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/program/run_state.h"
#include "interp/expressions/sysvalues.h"
#include "interp/values/variables.h"
#include "media/services.h"
#include "netsim/services.h"

using namespace std::literals;

// The CURRENT item tests this for null before it calls it; a null hook and an empty path both read
// as NONE.
ProgramPathFn CurrentProgramPathHook = nullptr;

namespace fs = std::filesystem;

// The same text CWD$ gives, from the drive's own current-folder rule.
Text CurrentDirectoryText() { return CurrentDirText(); }

// With no drive path set the count is not run at all, so DISK SIZE and FREE SPACE still get an
// answer.
int64_t DriveUsedBytes() { return DriveAPath.empty() ? 0 : DriveAUsedBytes(); }

// 2621440 is 2.5 MB and 1474560 is 1440 KB. FREE SPACE subtracts from this same figure, so it
// stays consistent with DISK SIZE.
int64_t DriveSizeBytes() { return IsRp2350 ? 2621440 : 1474560; }

namespace {

// PINNO's argument: GPn written as a name, or a string expression.
void PinNumber(ValueRecord& result) {
  SkipSpaces();
  // ReadName moves the cursor, so its place is kept: when the word is not a written pin name, the
  // same text is read again from here as a string expression.
  int saved = ParsePos;
  Text name = ReadName();
  if (!IsWrittenGpName(name)) {
    ParsePos = saved;
    name = PinNameOfText(EvalStringExpr());
    if (ErrorPending) return;
  }
  MmInfoPinNumberOf(name, result);
}

}  // namespace

// Looks no further than the first digit. GP5 passes, and so do GP99 and GP5X, which
// MmInfoPinNumberOf then refuses by name; GPS fails and is evaluated as an expression. The length
// test must come first, as it guards name[2], and the letters must already be upper case.
bool IsWrittenGpName(const Text& name) {
  return name.size() >= 3 && name.compare(0, 2, u"GP") == 0 && name[2] >= u'0' && name[2] <= u'9';
}

Text PinNameOfText(const Text& text) { return UpperCase(TrimSpaces(text)); }

// The strict check behind both forms of PINNO: GP and one or two digits, with nothing after them.
// On a bad name it raises the error and leaves result untouched.
void MmInfoPinNumberOf(const Text& name, ValueRecord& result) {
  bool ok = (name.size() == 3 || name.size() == 4) && name.compare(0, 2, u"GP") == 0;
  int gp = 0;
  // GP15 gives 1, then 1 * 10 + 5 = 15. The length test above allows two digits at most, so gp
  // cannot overflow.
  for (size_t k = 2; ok && k < name.size(); ++k) {
    if (name[k] < u'0' || name[k] > u'9') ok = false;
    else gp = gp * 10 + (name[k] - u'0');
  }
  // The range is tested first, so PinNumberOfGP is not asked about a number above 29; an answer of
  // 0 or less counts as no such pin.
  if (ok && (gp > 29 || PinNumberOfGP(gp) <= 0)) ok = false;
  if (!ok) {
    RaiseError(u"Invalid pin " + name);
    return;
  }
  MakeNumberValue(result, PinNumberOfGP(gp));
}

namespace {

// PWM DUTY channel, A|B: the duty in percent the output's pin was last
// given (a negative one runs inverted), 0 while no pin of the output is set
// up for PWM.
void PwmDutyOf(const ValueRecord& channel, const Text& output, ValueRecord& result) {
  if (!RequireNumber(channel)) return;
  int64_t slice = 0;
  if (!CheckedRound(channel.Number(), 0, kPwmSlices - 1, "PWM channel must be 0 to 7", slice)) return;
  // An output left out arrives as the empty text from InfoItem and is refused here too.
  if (output != u"A"sv && output != u"B"sv) {
    RaiseError("Use MM.INFO(PWM DUTY channel, A|B)");
    return;
  }
  // Even GP numbers are side A of their slice and odd ones side B, which is what gp % 2 is matched
  // against below.
  const int side = output == u"A"sv ? 0 : 1;
  double duty = 0;
  // More than one pin can match a slice and side; the lowest GP number that is in PWM mode
  // answers, and the search stops there.
  for (int gp = 0; gp < kPinCount; ++gp) {
    if (PwmSliceOf(gp) == slice && gp % 2 == side && PinTable[gp].PinMode == kPinPwm) {
      duty = PinTable[gp].PwmDuty;
      break;
    }
  }
  MakeNumberValue(result, duty);
}

// SYSTEM I2C: the bus OPTION SYSTEM I2C gave the system's devices; that
// option is not taken here, so no bus is ever set. Other SYSTEM items are
// refused by name.
void SystemItem(const Text& what, ValueRecord& result) {
  if (what == u"I2C"sv) {
    SetStringResult(result, u"NOT SET");
    return;
  }
  RaiseError(u"MM.INFO(SYSTEM " + what + u") is not simulated yet");
}

}  // namespace

// Answers the items that need no evaluated argument. The caller has already read the words; items
// that take no second word ignore it. Each refusal raises an error and leaves result as it was, so
// callers test ErrorPending before using it.
void MmInfoOfWords(const Text& item, const Text& word, ValueRecord& result) {
  if (item == u"VERSION"sv) {
    MakeNumberValue(result, 7);
  } else if (item == u"CPUSPEED"sv) {
    // The clock speed is handed back as text, not as a number, so a program has to treat it as a
    // string.
    SetStringResult(result, IntToText(BoardSystemClockHz()));
  } else if (item == u"IP"sv) {
    if (word != u"ADDRESS"sv || !IsWebMite) {
      RaiseError("MM.INFO(IP ADDRESS) is only on the WebMite");
      return;
    }
    SetStringResult(result, WifiConnected ? WifiIpAddress : Text(u"0.0.0.0"));
  } else if (item == u"ADC"sv) {
    MakeNumberValue(result, AdcRunBuffer);
  } else if (item == u"DEVICE"sv) {
    SetStringResult(result, BoardNameWithoutChip());
  } else if (item == u"PLATFORM"sv) {
    SetStringResult(result, Text());
  } else if (item == u"CURRENT"sv) {
    std::string path = CurrentProgramPathHook ? CurrentProgramPathHook() : std::string();
    // Just the last part of the path is given: a path ending in games/demo.bas reads as demo.bas.
    SetStringResult(result, path.empty() ? Text(u"NONE") : BytesToText(fs::path(path).filename().string()));
  } else if (item == u"PATH"sv) {
    SetStringResult(result, CurrentDirectoryText());
  } else if (item == u"DRIVE"sv) {
    SetStringResult(result, u"A:");
  } else if (item == u"SDCARD"sv) {
    // No SD card can be configured (there is no drive B:).
    SetStringResult(result, u"DISABLED");
  } else if (item == u"BOOT"sv) {
    SetStringResult(result, RestartReason);
  } else if (item == u"SOUND"sv) {
    // A pause takes precedence over whatever PlayState holds.
    SetStringResult(result, SoundPaused ? Text(u"PAUSED") : PlayState);
  } else if (item == u"TOUCH"sv) {
    SetStringResult(result, u"Disabled");
  } else if (item == u"UPTIME"sv) {
    // The difference is in milliseconds and is made a double before the division, so 2500 gives
    // 2.5 seconds.
    MakeNumberValue(result, double(MsClock() - TimerBase) / 1000.0);
  } else if (item == u"HPOS"sv || item == u"VPOS"sv || item == u"HRES"sv || item == u"VRES"sv || item == u"FONTWIDTH"sv ||
             item == u"FONTHEIGHT"sv) {
    // The same values as the MM. spellings give.
    MmSystemValue(u"MM." + item, result);
  } else if (item == u"LINE"sv) {
    // Statements count from 1, and the index is checked against both the count and the table's
    // real size before the table is read below. A stopped program has no current line.
    bool known = RunState != kStopped && CurrentStatement >= 1 && CurrentStatement <= StatementCount &&
                 CurrentStatement < int(StatementTable.size());
    SetStringResult(result, known ? IntToText(StatementTable[CurrentStatement].SourceLine) : Text(u"UNKNOWN"));
  } else if (item == u"VARCNT"sv) {
    int64_t count = 0;
    // Looks at scope 0 alone. An array holds one "A()" record besides its elements, so it counts
    // once: N, A(), A(1) and A(2) make 2.
    for (const auto& entry : ScopeTable[0].Variables.Records()) {
      const Text& key = entry.first;
      // The size test keeps size() - 2 from wrapping round on a one-letter key, which would make
      // compare throw.
      bool descriptor = key.size() >= 2 && key.compare(key.size() - 2, 2, u"()") == 0;
      if (key.find(u'(') == Text::npos || descriptor) ++count;
    }
    MakeNumberValue(result, double(count));
  } else if (item == u"MAX"sv) {
    if (word == u"GP"sv) MakeNumberValue(result, 29);
    else if (word == u"CONNECTIONS"sv) MakeNumberValue(result, 4);
    else RaiseError("Use MM.INFO(MAX GP) or MM.INFO(MAX CONNECTIONS)");
  } else if (item == u"OPTION"sv) {
    if (word == u"BASE"sv) {
      MakeNumberValue(result, OptionBase);
    } else if (word == u"EXPLICIT"sv) {
      SetStringResult(result, OptionExplicit ? u"On" : u"Off");
    } else if (word == u"DEFAULT"sv) {
      // Every value other than 1, 2 and 3 reads as Float.
      SetStringResult(result, OptionDefault == 1 ? u"Integer" : (OptionDefault == 2 ? u"String" : (OptionDefault == 3 ? u"None" : u"Float")));
    } else if (word == u"AUTORUN"sv) {
      SetStringResult(result, Autorun);
    } else if (word == u"ANGLE"sv) {
      SetStringResult(result, OptionAngleDegrees ? u"Degrees" : u"Radians");
    } else {
      RaiseError(u"MM.INFO(OPTION " + word + u") is not simulated yet");
    }
  } else if (item == u"ID"sv) {
    SetStringResult(result, u"E6614103E7516D2A");
  } else if (item == u"HEAP"sv) {
    MakeNumberValue(result, 133120);
  } else if (item == u"STACK"sv) {
    MakeNumberValue(result, 4048);
  } else if (item == u"FREE"sv) {
    if (word != u"SPACE"sv) {
      RaiseError("Use MM.INFO(FREE SPACE)");
      return;
    }
    // What is left of the disk, and never more than the run may still add.
    int64_t left = std::min(DriveSizeBytes() - DriveUsedBytes(), DriveABudgetLeft());
    // The difference can fall below zero when the folder holds more than the simulated disk:
    // 1474560 - 1500000 is -25440, which is given as 0.
    MakeNumberValue(result, double(std::max<int64_t>(left, 0)));
  } else if (item == u"DISK"sv) {
    if (word != u"SIZE"sv) {
      RaiseError("Use MM.INFO(DISK SIZE)");
      return;
    }
    MakeNumberValue(result, double(DriveSizeBytes()));
  } else if (item == u"LCDPANEL"sv) {
    SetStringResult(result, LcdPanel);
  } else if (item == u"PS2"sv) {
    MakeNumberValue(result, 0);
  } else if (item == u"SYSTEM"sv) {
    SystemItem(word, result);
  } else if (item == u"FLASH"sv) {
    MakeNumberValue(result, ProgramFlashSlot);
  } else if (item == u"PWM"sv) {
    MakeNumberValue(result, kPwmSlices);
  } else if (item == u"PIO"sv) {
    // Any word but RX selects the TX side, so the word has to be checked before it gets here.
    PioDmaInfoOf(word == u"RX"sv ? kPioDmaRx : kPioDmaTx, result);
  } else {
    RaiseError(u"MM.INFO(" + item + u") is not simulated yet");
  }
}

// Answers the items that take an argument, already evaluated by the caller. There is no closing
// else: an item not named here leaves result untouched and raises nothing, so callers must pass
// just these items.
void MmInfoOfArgument(const Text& item, const Text& word, const ValueRecord& arg, const Text& output,
                      ValueRecord& result) {
  if (item == u"EXISTS"sv) {
    if (!ExpectedString(arg)) return;
    // A name drive A: refuses names nothing that exists: 0, no error.
    Text refusal;
    std::string path = MapDrivePathOrRefuse(arg.Str(), refusal);
    struct stat st {};
    // The refusal is tested first, so a refused name is not looked up on the disk. Every word but
    // FILE asks for a folder; InfoItem has let through FILE and DIR alone.
    bool yes = refusal.empty() && StatDriveEntry(path, st, true) &&
               (word == u"FILE"sv ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode));
    MakeNumberValue(result, yes ? 1 : 0);
  } else if (item == u"FILESIZE"sv) {
    if (!ExpectedString(arg)) return;
    // Unlike EXISTS, a name the drive refuses is an error here.
    const std::string path = MapDrivePath(arg.Str());
    if (ErrorPending) return;
    // -1 stands for nothing found, or for an entry that is neither file nor folder; -2 for a
    // folder.
    double size = -1;
    struct stat st {};
    if (StatDriveEntry(path, st, true)) {
      if (S_ISDIR(st.st_mode)) size = -2;
      else if (S_ISREG(st.st_mode)) size = double(st.st_size);
    }
    MakeNumberValue(result, size);
  } else if (item == u"PIN"sv) {
    const int gp = int(arg.Number());
    // For a negative number result keeps what the caller passed in.
    if (gp >= 0) SetStringResult(result, PinModeName(gp));
  } else if (item == u"PWM"sv) {
    PwmDutyOf(arg, output, result);
  } else if (item == u"USB"sv) {
    if (RequireNumber(arg)) MakeNumberValue(result, 0);
  } else if (item == u"FLASH"sv) {
    if (!RequireNumber(arg)) return;
    // Rounded before the range test: 0.5 becomes slot 1 and is taken, 3.5 becomes 4 and is
    // refused.
    int64_t slot = RoundHalfAway(arg.Number());
    if (slot < 1 || slot > 3) {
      RaiseError("Flash slot must be 1 to 3");
      return;
    }
    // Slots lie 131072 apart: slot 1 gives 269484032, slot 2 gives 269615104 and slot 3 gives
    // 269746176.
    MakeNumberValue(result, double(269484032 + (slot - 1) * 131072));
  }
}

namespace {

// An item read from the text after MM.INFO's bracket: its words, or its
// words and argument.
void InfoItem(const Text& item, ValueRecord& result) {
  // A single-word item must not call ReadName, as nothing but the closing bracket should follow. A
  // two-word item whose word is missing passes on an empty text, which MmInfoOfWords refuses.
  if (const bool single = IsSingleWordMmInfoItem(item); single || IsTwoWordMmInfoItem(item)) {
    const Text word = single ? Text() : ReadName();
    MmInfoOfWords(item, word, result);
    return;
  }
  if (item == u"EXISTS"sv) {
    Text kind = ReadName();
    if (kind != u"FILE"sv && kind != u"DIR"sv) {
      RaiseError("Use MM.INFO(EXISTS FILE name$) or MM.INFO(EXISTS DIR name$)");
      return;
    }
    ValueRecord name;
    EvalExpression(name);
    if (!ErrorPending) MmInfoOfArgument(item, kind, name, Text(), result);
  } else if (item == u"FILESIZE"sv || item == u"USB"sv) {
    ValueRecord arg;
    EvalExpression(arg);
    if (!ErrorPending) MmInfoOfArgument(item, Text(), arg, Text(), result);
  } else if (item == u"PIN"sv) {
    int gp = ParsePinArg();
    if (ErrorPending) return;
    // The pin is wrapped as a value so that it goes through the same handler as the evaluated
    // arguments.
    ValueRecord pin;
    MakeNumberValue(pin, gp);
    MmInfoOfArgument(item, Text(), pin, Text(), result);
  } else if (item == u"PINNO"sv) {
    PinNumber(result);
  } else if (item == u"PIO"sv) {
    PioInfoItem(result);
  } else if (item == u"PWM"sv) {
    const Text what = ReadName();
    if (what == u"COUNT"sv) {
      MmInfoOfWords(item, what, result);
    } else if (what == u"DUTY"sv) {
      ValueRecord channel;
      EvalExpression(channel);
      if (ErrorPending) return;
      const Text output = MatchChar(u',') ? ReadName() : Text();
      MmInfoOfArgument(item, what, channel, output, result);
    } else {
      RaiseError("Use MM.INFO(PWM COUNT) or MM.INFO(PWM DUTY channel, A|B)");
    }
  } else if (item == u"FLASH"sv) {
    // Peeking leaves the bracket in place for MmInfoFunction to take. FLASH and PWM are kept out
    // of the single-word set because an argument may follow them.
    if (PeekCode() == u')') {
      MmInfoOfWords(item, Text(), result);
      return;
    }
    if (ReadName() != u"ADDRESS"sv) {
      RaiseError("Use MM.INFO(FLASH) or MM.INFO(FLASH ADDRESS n)");
      return;
    }
    ValueRecord n;
    EvalExpression(n);
    if (!ErrorPending) MmInfoOfArgument(item, u"ADDRESS", n, Text(), result);
  } else {
    RaiseError(u"MM.INFO(" + item + u") is not simulated yet");
  }
}

}  // namespace

// InfoItem sends a name to MmInfoOfWords on the strength of this set, so a new item there needs
// its name here too, or it is refused as not simulated.
bool IsSingleWordMmInfoItem(TextView item) {
  // The items of InfoItem that read no further word or argument.
  static const std::unordered_set<TextView> items = {
      u"VERSION", u"CPUSPEED", u"ADC",    u"DEVICE", u"PLATFORM", u"CURRENT", u"PATH",
      u"DRIVE",   u"SDCARD",   u"BOOT",   u"SOUND",  u"TOUCH",    u"UPTIME",  u"HPOS",
      u"LINE",    u"VARCNT",   u"ID",     u"HEAP",   u"STACK",    u"LCDPANEL", u"PS2",
      u"HRES",    u"VRES",     u"FONTWIDTH", u"FONTHEIGHT", u"VPOS"};
  return items.count(item) != 0;
}

bool IsTwoWordMmInfoItem(TextView item) {
  static const std::unordered_set<TextView> items = {u"IP", u"MAX", u"OPTION", u"FREE", u"DISK", u"SYSTEM"};
  return items.count(item) != 0;
}

// Must name every item InfoItem handles, since MmInfoRefusal turns away whatever is not found
// here.
bool IsMmInfoItem(TextView item) {
  // The items of InfoItem that read an argument after their word.
  static const std::unordered_set<TextView> items = {u"EXISTS", u"FILESIZE", u"PIN", u"PINNO",
                                                     u"PWM",    u"USB",      u"FLASH", u"PIO"};
  return IsSingleWordMmInfoItem(item) || IsTwoWordMmInfoItem(item) || items.count(item) != 0;
}

namespace {

// The upper-cased name (with its type suffix) at `at` of `text` after
// blanks; `at` goes past it.
Text NameAfterBlanks(TextView text, size_t& at) {
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  Text name;
  while (at < text.size() && IsNameCode(text[at])) name += UpperChar(text[at++]);
  // One type suffix is kept as part of the name, so DEVICE$ does not match the item DEVICE.
  if (!name.empty() && at < text.size() && TextView(u"$%!").find(text[at]) != TextView::npos) name += text[at++];
  return name;
}

}  // namespace

// Judges the text inside the brackets without evaluating it or moving the parse cursor. An empty
// answer means no objection, not that the call will succeed: a second word is checked for SYSTEM
// and OPTION alone, and arguments not at all.
Text MmInfoRefusal(TextView inside) {
  size_t at = 0;
  const Text item = NameAfterBlanks(inside, at);
  if (item.empty()) return Text();
  if (!IsMmInfoItem(item)) return u"MM.INFO(" + item + u") is not simulated yet";
  const bool system = item == u"SYSTEM"sv, option = item == u"OPTION"sv;
  if (!system && !option) return Text();
  const Text what = NameAfterBlanks(inside, at);
  static const std::unordered_set<TextView> options = {u"BASE", u"EXPLICIT", u"DEFAULT", u"AUTORUN", u"ANGLE"};
  // A missing second word is passed over here and left to the evaluation. The options above have
  // to match the OPTION branch of MmInfoOfWords: OPTION BASE passes, while another word gives the
  // same message as that branch.
  if (what.empty() || (system ? what == u"I2C"sv : options.count(what) != 0)) return Text();
  return u"MM.INFO(" + item + u" " + what + u") is not simulated yet";
}

// Runs the whole call with the cursor at the opening bracket. The answer is built in a local value
// and moved to result after the closing bracket is found, so a failed call leaves result
// unchanged.
void MmInfoFunction(const Text& name, ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  Text item = ReadName();
  ValueRecord value;
  InfoItem(item, value);
  // Tested before the bracket, so that an item's own error is not followed by a complaint about a
  // missing ")".
  if (ErrorPending) return;
  if (!ExpectChar(u')')) return;
  result = std::move(value);
}
