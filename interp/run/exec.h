// Statement dispatch: the first word of a statement decides who runs it.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

extern bool ReachedByJump;
extern bool BlockJumpFlag;
extern int64_t SyncPeriod;
extern int64_t SyncNextTime;
extern bool ExecuteActive;
// OPTION AUTORUN value: "Off", "On" or a flash slot "1" to "3".
extern Text Autorun;

// A part of a single-line IF (or a piece of one) is known by its statement,
// where it starts and its length; one too far in or too long for the key
// has none (it is decoded every time).
inline bool PartKey(int index, int base, size_t size, uint64_t& key) {
  if (base < 0 || base >= (1 << 20) || size > 0xFFF) return false;
  key = (uint64_t(uint32_t(index)) << 32) | (uint64_t(uint32_t(base)) << 12) | size;
  return true;
}

void ExecuteStatement(TextView text);
// Runs a part of program statement `index` that starts at `base` in its text
// (the view must lie in that text), so the part's expressions are decoded
// once like the statement's own.
void ExecuteStatementPart(int index, int base, TextView text);
// A piece of a single-line IF's part of a program statement that runs
// without the part's machinery once its decode is known: an assignment, a
// GOSUB, a GOTO, an INC, a PRINT, a MID$( ) =, BYTE( ) = or BIT( ) =, a
// single-line IF whose condition reads no text, RETURN or END, a SUB call,
// EXIT or CONTINUE, a FOR, DO, LOOP, WHILE, WEND or NEXT, ON n GOTO / GOSUB,
// or a LONGSTRING, file or drive statement run from its kept form. Base:
// where the piece starts in the statement's text; RestStart/RestSize: the
// rest after its word there.
struct DirectPiece {
  enum PieceKind : uint8_t {
    kNone, kAssignment, kGosub, kGoto, kInc, kPrint, kPartTarget, kNoText, kIf, kSubCall, kLeave, kLoopWord, kOnJump,
    kNext, kFor, kKeptForm
  } Kind = kNone;
  // kKeptForm: the statement family whose kept form Form numbers (LONGSTRING,
  // INPUT #, OPEN, CLOSE, SEEK, the drive words), as the decode's word.
  uint8_t Family = 0;
  int Base = 0;
  int Size = 0;  // the piece's length
  int RestStart = 0, RestSize = 0;
  // kPrint, kIf, kLeave, kFor, kLoopWord, kOnJump: its form's number; kGosub,
  // kGoto: its target statement; kAssignment,
  // kInc: its held form's (HoldPartForm; 0: none); kSubCall: its call
  // plan's number, and the routine's header statement and call kind.
  uint32_t Form = 0;
  int Header = 0, CallKind = 0;
  // kNoText: the word's handler and the table's own key for the word.
  void (*Run)(const Text& word, TextView rest, TextView upperRest) = nullptr;
  const Text* Word = nullptr;
};
// Whether a part of this one piece may run it alone, without the part's
// machinery: a FOR, loop word or NEXT finds its loop's other end among the
// part's pieces, and an IF nests one level deeper.
inline bool PieceRunsAlone(const DirectPiece& piece) {
  return piece.Kind != DirectPiece::kNone && piece.Kind != DirectPiece::kIf && piece.Kind != DirectPiece::kLoopWord &&
         piece.Kind != DirectPiece::kNext && piece.Kind != DirectPiece::kFor;
}
// The direct form of the piece at `base`, `size` long, of program statement
// `index`, from the decode its run through ExecuteStatementPart left; false
// (Kind kNone) when it has none.
bool FindDirectPiece(int index, int base, int size, DirectPiece& piece);
// Runs it in program statement `index` without its text; false, with
// nothing done, where it must run the whole way.
bool RunDirectPiece(const DirectPiece& piece, int index);
// Runs the statement CurrentStatement of the program (statements that have run
// before go straight to the handler their text decoded to).
void RunCurrentStatement();
// The same for a CurrentStatement the caller knows is in the statement table
// (the run loop, which has checked it already). The caller catches a failed
// allocation (std::bad_alloc) and hands it to StatementOutOfMemory: the run
// loop's own try costs its statements no frame of their own.
void RunTableStatement();
// A statement's allocation failed: it ends with "Not enough memory".
void StatementOutOfMemory();
// Whether CurrentStatement (in the table) can start a quiet run: the trace
// ring is full, TRACE ON is off, no parameter is bound to an array element
// and no single-line IF's part waits to go on.
bool QuietStatementAhead();
// Runs program statements back to back from CurrentStatement (in the
// table, QuietStatementAhead, nothing else needing a look before it), at
// most `budget` and at least one, while each leaves the run as quiet as it
// found it. The last one run is left for the caller to finish, its
// NextStatement not taken yet; the others are finished here. Gives the
// number run. A failed allocation is the statement's error, as in the
// caller's own loop.
int RunQuietStatements(int budget);
// True while a quiet run's statements run (a FUNCTION they call included):
// the run loop's look before it found nothing to do, and nothing has changed
// since as long as no look has been asked for (LookAsked).
extern bool QuietRunActive;
// Program statement CurrentStatement (in the table, QuietStatementAhead) run
// as a quiet run runs it, its NextStatement not taken: a FUNCTION's statement
// while nothing needs a look around it.
void RunQuietStatement();
// The program, its SUBs or CSUBs, or the board's command set changed: every
// program statement is decoded afresh the next time it runs.
void ForgetStatementDecodes();
// The decoded form (its family's number for it, from 1) that the first run
// of program statement `index` made, kept with the statement's decode so
// its later runs start from it.
void KeepStatementForm(int index, uint32_t form);
// The parse text is program statement `index` whole (not a part of it):
// the statement a handler decodes may keep its form.
bool WholeStatementAtCursor(int index);
// Where a handler keeps the form it decodes from the parse text: the whole
// program statement being run, or a piece of a single-line IF's part of it
// that has no form yet (its later runs find the form by place); nowhere
// (Statement 0) for other text. Taken before the handler moves the cursor.
struct FormPlace {
  int Statement = 0;
  bool Whole = false;
  uint64_t Piece = 0;  // a piece's PartKey
  uint32_t Generation = 0;
};
FormPlace FormPlaceAtCursor();
// Keeps `form` (its family's number for it, from 1) at `place` while the
// program it was taken in holds.
void KeepForm(const FormPlace& place, uint32_t form);
void ExecuteCommand(TextView text);
void SyncCommand(TextView text);
void OptionCommand(TextView text);
// The type word after OPTION DEFAULT at the parse cursor, as OptionDefault
// holds it: 1 INTEGER, 2 STRING, 3 NONE, 0 for FLOAT or anything else.
int ReadDefaultType();
void PauseCommand(TextView text);
// Program statement `statement`, a PAUSE, run from the decoded form number
// `form` its first run kept (KeepStatementForm); false, with nothing done,
// when it has none yet (its text handler decodes it).
bool RunPauseStatement(int statement, uint32_t form);
void RandomizeCommand(TextView text);
void ClsCommand(TextView text);
void RefreshCommand(TextView text);
void ErrorCommand(TextView text);

// The random generator RND draws from (seeded by RANDOMIZE).
void SeedRandom(uint64_t seed);
double NextRandom();  // uniform in [0, 1)

// Run start: SYNC, EXECUTE and jump flags back to 0.
void ResetExecState();
