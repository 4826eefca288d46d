// Read-only MM. system values, the FLAG( ) function and the packed binary
// conversions BIN2STR$ / STR2BIN.
#pragma once
#include <cstdint>

#include "interp/program/text.h"
#include "interp/values/value.h"


// The whole number SAVE PERSISTENT keeps and MM.PERSISTENT returns; it lives
// until the application closes (the program commands write it).
extern int64_t PersistentValue;

// MM. names the system answers (name upper-cased); false, result untouched,
// for any other name.
bool MmSystemValue(const Text& name, ValueRecord& result);
// The system values a condition reads most (MM.ERRNO, MM.ERRMSG$) by a code
// a decoded tree works out once from the name, so a run compares no name;
// kSystemByName for every other, read by its name. CWD$ is read so too.
enum SystemValueCode : uint8_t { kSystemByName = 0, kSystemErrNo = 1, kSystemErrMsg = 2, kSystemCwd = 3 };
uint8_t SystemValueCodeOf(const Text& name);
// The system value of `code`, or of `name` for kSystemByName, as the
// evaluator reads it.
void ReadSystemValueByCode(uint8_t code, const Text& name, ValueRecord& result);
// FLAG(n), cursor after the name.
void FlagFunction(ValueRecord& result);
// BIN2STR$ and STR2BIN, cursor after the name.
void EvalBinStr(const Text& name, ValueRecord& result);
// Their answer once the type word (a valid one), the value and BIG are read.
void BinStrOfValue(const Text& name, const Text& type, const ValueRecord& value, bool big, ValueRecord& result);
// Byte count of a binary type word (INT8 ... DOUBLE); 0 for any other word.
int BinTypeSize(const Text& typeWord);
// The packed bytes of a number (little-endian, or big with bigEndian), one
// character per byte; false after an error.
bool PackBinaryValue(const Text& typeWord, const ValueRecord& number, bool bigEndian, Text& out);
// The number a packed string holds; false after an error.
bool UnpackBinaryValue(const Text& typeWord, const Text& bytes, bool bigEndian, ValueRecord& out);
// MM.HPOS and MM.VPOS give the position, in pixels, following the last
// graphics text or console print: TEXT notes where its text ends, and a
// console PRINT (or a run's start) hands the position back to the console's
// cursor, read as a screen of 8 x 12 pixel characters.
void NoteGraphicsTextEnd(int64_t x, int64_t y);
void ForgetGraphicsTextEnd();
// MM.FONTWIDTH / MM.FONTHEIGHT of the current font and scale.
int CurrentFontWidth();
int CurrentFontHeight();
// A number as the error texts show it: up to 10 decimals, no trailing zeros.
Text ShortNumberText(double value);
