// The colour and style of each kind of word in the code editor, and the two
// ready-made schemes. Colours are 24-bit with red in the low byte.
#pragma once
#include <string>

constexpr int kCodeStyleKinds = 15;

struct CodeStyleEntry {
  int textColour = 0;
  int backColour = 0xFFFFFF;
  bool bold = false;
  bool italic = false;
  int capitals = 0;  // 0 as typed, 1 capitals, 2 lower case
  std::string fontName;  // empty = the code font
};

extern CodeStyleEntry CodeStyle[kCodeStyleKinds];

constexpr int Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Fills a table of 15 entries with the Light (dark false) or Dark scheme.
void ApplyColourScheme(CodeStyleEntry* table, bool dark);
void SetCodeStyleEntry(CodeStyleEntry& entry, int textColour, int backColour, bool bold,
                       bool italic, int capitals);
