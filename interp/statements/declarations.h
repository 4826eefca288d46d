// The globals a program declares at its top level, read from the prepared
// statement table without running anything. A DIM or CONST takes effect
// when the run reaches it; until then the variables views show its names
// from this reading.
#pragma once
#include <vector>

#include "interp/program/text.h"

struct DeclaredGlobal {
  Text Key;   // as the global scope will hold it: "N", "A()", a structure's "P{}"
  Text Type;  // "INTEGER", "FLOAT", "STRING", "CONST FLOAT", "STRUCT" ...
};

// The names of the top-level DIM and CONST statements (outside SUBs and
// FUNCTIONs), in statement order, each once.
extern std::vector<DeclaredGlobal> DeclaredGlobals;

// Reads them afresh from the statement table.
void ReadDeclaredGlobals();

// ---- DIM, LOCAL and CONST as statements ----------------------------------
// What each statement does: `kind` 0 DIM (globals), 1 LOCAL (the running
// call's), 2 CONST. `rest` is the statement's text after its word.
enum DeclarationKind { kDeclareDim = 0, kDeclareLocal = 1, kDeclareConst = 2 };
// A declaration whose text is at the parse cursor: a program statement's
// runs from its decoded form (decoded the first time), any other text is
// declared from the text.
void RunDeclaration(TextView rest, int kind);
// Program statement `index` (a DIM, LOCAL or CONST run before), from its
// decoded form; false, with nothing done, where it has none in this program
// yet (its first run decodes it).
bool RunDeclarationStatement(int index, int kind);
// A declaration that is a piece of a single-line IF's part of program
// statement `index`, from the form its first run kept (`form`, from 1);
// false, with nothing done, where none is kept in this program.
bool RunDeclarationPiece(int index, uint32_t form, int kind);
// Forgets the pieces' forms, with the program's.
void ForgetPieceDeclarations();

// ---- STATIC ----------------------------------------------------------------
// The STATIC statement whose rest is `rest`: a program statement's names are
// read once (its first run) and found in the store from then on; any other
// text is read into a form for this run.
void StaticCommand(TextView rest);
// Program statement `index` (a STATIC run before, its rest at `restBase`),
// from its form; false, with nothing done, where it has none for the
// running routine in this program yet (its first run decodes it).
bool RunStaticStatement(int index, int restBase);
