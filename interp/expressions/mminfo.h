// MM.INFO( ) and MM.INFO$( ): questions about the simulated Pico and the
// running program.
#pragma once
#include <cstdint>
#include <string>

#include "interp/program/text.h"

class ValueRecord;

// The open program file's path (empty when untitled), given by the IDE;
// null: no file is open (MM.INFO(CURRENT) is "NONE").
using ProgramPathFn = std::string (*)();
extern ProgramPathFn CurrentProgramPathHook;

void MmInfoFunction(const Text& name, ValueRecord& result);
// True for an MM.INFO item that is answered on its own word, with nothing
// more before the ")" (VERSION, BOOT, DEVICE ...).
bool IsSingleWordMmInfoItem(TextView item);
// True for an MM.INFO item answered on its word and one more word after it,
// with nothing more before the ")" (IP ADDRESS, MAX GP, OPTION BASE, FREE
// SPACE, DISK SIZE, SYSTEM I2C).
bool IsTwoWordMmInfoItem(TextView item);
// The value of an item of those two kinds from its words (`word` empty for
// a single-word item; and FLASH alone, PWM COUNT, PIO RX|TX after DMA was
// read), as MM.INFO( ) gives it: the text's reading and a
// decoded expression's node both answer here.
void MmInfoOfWords(const Text& item, const Text& word, ValueRecord& result);
// The value of an item read with an argument after its words, the argument
// already worked out (its type checked here): EXISTS FILE|DIR name$,
// FILESIZE name$, USB n, FLASH ADDRESS n, PWM DUTY channel, A|B (`output`
// the A or B), and PIN, whose `arg` holds the GP its pin argument gave (-1:
// none, after its error). The text's reading and a decoded expression's node
// both answer here.
void MmInfoOfArgument(const Text& item, const Text& word, const ValueRecord& arg, const Text& output,
                      ValueRecord& result);
// PINNO's argument written as a name: one that starts GP and a digit is
// the pin's name as written; any other is the start of a text expression,
// whose text gives the name trimmed and upper-cased (PinNameOfText).
bool IsWrittenGpName(const Text& name);
Text PinNameOfText(const Text& text);
// MM.INFO(PINNO) of a pin's name (GP0 to GP29): its pin number, or "Invalid
// pin" for a name that is none. The text's reading and a decoded
// expression's node both answer here.
void MmInfoPinNumberOf(const Text& name, ValueRecord& result);
// True for every item MM.INFO answers (the single-word ones and those read
// with further words or an argument: EXISTS, PIN, FREE SPACE ...); another
// item is refused as not simulated.
bool IsMmInfoItem(TextView item);
// What the run says when it refuses the item that `inside` (the text after
// MM.INFO's bracket) starts with: an item, a SYSTEM item or an OPTION item
// it does not answer. Empty when it answers the item.
Text MmInfoRefusal(TextView inside);
// CWD$ text of the drive A: folder: "A:/" at the root, else "A:/dir".
Text CurrentDirectoryText();
// Bytes of every file in the drive A: folder tree (0 without a folder).
int64_t DriveUsedBytes();
int64_t DriveSizeBytes();
