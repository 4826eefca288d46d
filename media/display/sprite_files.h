// Sprite text files: a header line "width, count [, height]" and then, for
// each sprite, one line per pixel row whose characters are palette numbers
// 0 to F (anything else is transparent).
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "interp/program/text.h"

// Above this many pixels in all a sprite is refused (the largest panel's
// area), so one header line cannot make a slot allocate without bound.
constexpr int64_t kMaxSpritePixels = 800 * 480;

enum class SpriteFileStatus {
  Ok,
  BadHeader,  // no header line, or one that is not width, count [, height]
  TooLarge,   // a side above kMaxSpriteSide or more than kMaxSpritePixels
  TooMany,    // more sprites than the slots left
};

struct SpriteFileContents {
  SpriteFileStatus Status = SpriteFileStatus::BadHeader;
  int Width = 0, Height = 0;
  int64_t Count = 0;  // as the header gives it
  // The sprites read, each Width x Height values &HRRGGBB; a sprite the file
  // ends in the middle of is here with its missing rows black.
  std::vector<std::vector<uint32_t>> Sprites;
  int64_t Complete = 0;  // of them, the ones with all their rows
};

// Reads a sprite file from the stream. Pixels not given by a palette digit
// take the transparent value; more than maxCount sprites in the header stops
// the reading with TooMany before any row is read. Reading stops after the
// last row of the last sprite.
SpriteFileContents ReadSpriteFile(std::istream& in, uint32_t transparent, int64_t maxCount);

// The sizes a sprite may have (1 to kMaxSpriteSide a side, kMaxSpritePixels in all).
bool SpriteSizeAllowed(int64_t width, int64_t height);
// The message for a size SpriteSizeAllowed refuses, after the command's name.
Text SpriteSizeMessage(const Text& command);

// Loads the sprite file at the PC path into slots first, first + 1, ...;
// name is the MMBasic name used in the messages. Raises the error of a file
// that cannot be read, a bad header or too many sprites; a file that ends
// early loads what it has and says so on the console.
void LoadSpriteFile(const std::string& path, const Text& name, int first);
