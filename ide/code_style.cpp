/*
 * Holds the style table in force and fills a table from one of two built-in schemes.
 * ApplyColourScheme picks the light or dark colours of each kind and passes them to
 * SetCodeStyleEntry, which overwrites the whole entry.
 */
#include "ide/code_style.h"

// Until it is filled, each entry has the struct's defaults: black on white, as typed, in the code
// font.
CodeStyleEntry CodeStyle[kCodeStyleKinds];

void SetCodeStyleEntry(CodeStyleEntry& entry, int textColour, int backColour, bool bold,
                       bool italic, int capitals) {
  entry.textColour = textColour;
  entry.backColour = backColour;
  entry.bold = bold;
  entry.italic = italic;
  entry.capitals = capitals;
  // A font chosen for this kind does not survive a reset of its entry.
  entry.fontName.clear();
}

namespace {
// Bold, italic and capitals are shared by both schemes; only the colours differ.
struct SchemeRow {
  int lightText, lightBack, darkText, darkBack;
  bool bold, italic;
  int capitals;
};

constexpr int kWhite = Rgb(255, 255, 255);
constexpr int kDarkBack = Rgb(30, 30, 30);
// The row number is the kind, so the order must match the kind numbers used elsewhere. Rgb puts
// red lowest: Rgb(0, 0, 200) is 0xC80000, a blue.
const SchemeRow kSchemes[kCodeStyleKinds] = {
    {Rgb(20, 20, 20), kWhite, Rgb(220, 220, 220), kDarkBack, false, false, 0},
    {Rgb(0, 0, 200), kWhite, Rgb(86, 156, 214), kDarkBack, true, false, 1},
    {Rgb(0, 0, 200), kWhite, Rgb(78, 201, 176), kDarkBack, false, false, 1},
    {Rgb(0, 128, 0), kWhite, Rgb(106, 153, 85), kDarkBack, false, true, 0},
    {Rgb(163, 21, 21), kWhite, Rgb(206, 145, 120), kDarkBack, false, false, 0},
    {Rgb(9, 120, 140), kWhite, Rgb(181, 206, 168), kDarkBack, false, false, 0},
    {Rgb(90, 90, 90), kWhite, Rgb(180, 180, 180), kDarkBack, false, false, 0},
    {Rgb(170, 90, 0), kWhite, Rgb(220, 180, 90), kDarkBack, true, false, 0},
    {Rgb(110, 110, 110), Rgb(238, 238, 238), Rgb(130, 130, 130), Rgb(45, 45, 45), false, false, 0},
    {Rgb(20, 20, 20), kWhite, Rgb(220, 220, 220), kDarkBack, false, false, 0},
    {Rgb(20, 20, 20), Rgb(255, 240, 140), Rgb(220, 220, 220), Rgb(90, 80, 20), false, false, 0},
    {Rgb(20, 20, 20), Rgb(255, 200, 200), Rgb(220, 220, 220), Rgb(100, 30, 30), false, false, 0},
    {Rgb(20, 20, 20), Rgb(192, 214, 255), Rgb(220, 220, 220), Rgb(38, 79, 120), false, false, 0},
    {Rgb(140, 40, 160), kWhite, Rgb(220, 160, 250), kDarkBack, false, false, 0},
    {Rgb(20, 20, 20), Rgb(255, 255, 225), Rgb(235, 235, 235), Rgb(64, 64, 64), false, false, 0},
};
}  // namespace

void ApplyColourScheme(CodeStyleEntry* table, bool dark) {
  for (int k = 0; k < kCodeStyleKinds; ++k) {
    const SchemeRow& row = kSchemes[k];
    SetCodeStyleEntry(table[k], dark ? row.darkText : row.lightText,
                      dark ? row.darkBack : row.lightBack, row.bold, row.italic, row.capitals);
  }
}
