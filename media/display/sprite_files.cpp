// Reading sprite text files into the sprite table.
#include "media/display/sprite_files.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "board/storage/drive_a.h"
#include "interp/run/runctl.h"

#include "interp/run/console_model.h"
#include "interp/program/parse.h"
#include "media/display/colours.h"
#include "media/display/fonts.h"
#include "media/display/framebuffers.h"
#include "media/display/panel.h"
#include "media/display/sprites.h"

namespace {

// Longest part of a line kept: wider than any sprite may be, and a header
// line with more blanks than this is no header anyone wrote.
constexpr size_t kKeptLineLength = 4096;

// One line at a time with its ending (CR LF, LF or a lone CR) taken off, TABs
// made blanks and trailing blanks removed. Only the first kKeptLineLength
// characters are kept, so a file of one endless line costs no memory.
bool NextLine(std::streambuf& in, std::string& line) {
  line.clear();
  using Traits = std::char_traits<char>;
  int c = in.sbumpc();
  if (c == Traits::eof()) return false;
  while (c != Traits::eof() && c != '\n' && c != '\r') {
    if (line.size() < kKeptLineLength) line.push_back(c == '\t' ? ' ' : char(c));
    c = in.sbumpc();
  }
  if (c == '\r' && in.sgetc() == '\n') in.sbumpc();
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return true;
}

bool IsComment(const std::string& line) {
  size_t first = line.find_first_not_of(' ');
  return first != std::string::npos && line[first] == '\'';
}

// A header field at p: blanks, a number, blanks; rounded, and only 1 or more.
// p is left after it.
bool HeaderNumber(const char*& p, int64_t& out) {
  while (*p == ' ') ++p;
  char* end = nullptr;
  double v = std::strtod(p, &end);
  if (end == p || !std::isfinite(v)) return false;
  p = end;
  while (*p == ' ') ++p;
  out = RoundHalfAway(v);
  return out >= 1;
}

// width "," count [ "," height ]; the height is the width when not given.
bool ParseHeader(const std::string& line, int64_t& width, int64_t& count, int64_t& height) {
  int64_t field[3];
  int fields = 0;
  for (const char* p = line.c_str();;) {
    if (fields == 3 || !HeaderNumber(p, field[fields])) return false;
    ++fields;
    if (*p == 0) break;
    if (*p++ != ',') return false;
  }
  if (fields < 2) return false;
  width = field[0];
  count = field[1];
  height = fields == 3 ? field[2] : width;
  return true;
}

}  // namespace

bool SpriteSizeAllowed(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxSpriteSide && height <= kMaxSpriteSide &&
         width * height <= kMaxSpritePixels;
}

Text SpriteSizeMessage(const Text& command) {
  return command + u": a sprite may be at most " + IntToText(kMaxSpriteSide) + u" pixels across or down and " +
         IntToText(kMaxSpritePixels) + u" pixels in all";
}

SpriteFileContents ReadSpriteFile(std::istream& in, uint32_t transparent, int64_t maxCount) {
  SpriteFileContents out;
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr) return out;
  std::string line;
  bool haveHeader = false;
  while (NextLine(*buf, line)) {
    if (line.empty() || IsComment(line)) continue;
    haveHeader = true;
    break;
  }
  int64_t width = 0, count = 0, height = 0;
  if (!haveHeader || !ParseHeader(line, width, count, height)) return out;
  out.Count = count;
  if (!SpriteSizeAllowed(width, height)) {
    out.Status = SpriteFileStatus::TooLarge;
    return out;
  }
  if (count > maxCount) {
    out.Status = SpriteFileStatus::TooMany;
    return out;
  }
  out.Status = SpriteFileStatus::Ok;
  out.Width = int(width);
  out.Height = int(height);
  uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = uint32_t(Palette16ToRgb(i));
  const size_t w = size_t(width);
  int row = 0;  // rows read of the sprite being filled
  std::vector<uint32_t> sprite;
  while (int64_t(out.Sprites.size()) < count && NextLine(*buf, line)) {
    if (IsComment(line)) continue;
    if (row == 0) sprite.assign(w * size_t(height), 0);
    uint32_t* dst = sprite.data() + size_t(row) * w;
    for (size_t c = 0; c < w; ++c) {
      int v = c < line.size() ? HexNibble(line[c]) : -1;
      dst[c] = v < 0 ? transparent : palette[v];
    }
    if (++row == height) {
      out.Sprites.push_back(std::move(sprite));
      ++out.Complete;
      sprite.clear();
      row = 0;
    }
  }
  if (row > 0) out.Sprites.push_back(std::move(sprite));
  return out;
}

void LoadSpriteFile(const std::string& path, const Text& name, int first) {
  // Read through the drive's one opener (a pipe never blocks), then parsed
  // from memory; a sprite file is text of a few kilobytes.
  std::string bytes;
  if (!ReadDriveABytes(path, name, kMaxTextFileBytes, bytes)) {
    if (!ErrorPending) RaiseError(u"SPRITE LOAD: Vantrel can't read " + name);
    return;
  }
  std::istringstream in(bytes);
  SpriteFileContents file = ReadSpriteFile(in, uint32_t(TransparentColour), kSpriteSlots - first + 1);
  switch (file.Status) {
    case SpriteFileStatus::BadHeader:
      return RaiseError(u"SPRITE LOAD: the first line of " + name + u" must be width, count [, height]");
    case SpriteFileStatus::TooLarge: return RaiseError(SpriteSizeMessage(u"SPRITE LOAD"));
    case SpriteFileStatus::TooMany:
      return RaiseError(u"SPRITE LOAD: " + IntToText(file.Count) + u" sprites from " + IntToText(first) +
                        u" goes past 64");
    case SpriteFileStatus::Ok: break;
  }
  for (size_t k = 0; k < file.Sprites.size(); ++k)
    SetSpritePixels(first + int(k), file.Width, file.Height, std::move(file.Sprites[k]));
  const int64_t loaded = int64_t(file.Sprites.size());
  if (file.Complete < file.Count) {
    // The slot after the last complete sprite was being filled: it is
    // emptied even when the file ended before its first row.
    if (file.Complete == loaded) FreeSprite(first + int(loaded));
    ConsolePrintNow(u"(SPRITE LOAD: " + name + u" has " + IntToText(loaded) + u" of " + IntToText(file.Count) +
                    u" sprites)");
  }
}
