// The SPRITE statement: loading slots from the screen, arrays and files, and
// showing, hiding, moving and scrolling them through the sprite engine.
#include <cmath>
#include <filesystem>

#include "board/storage/drive_a.h"
#include "interp/statements/arrays_ops.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/run/interrupts.h"
#include "interp/program/parse.h"
#include "media/display/colours.h"
#include "media/display/draw_args.h"
#include "media/display/framebuffers.h"
#include "media/display/images.h"
#include "media/display/panel.h"
#include "media/display/raster.h"
#include "media/display/sprite_files.h"
#include "media/display/sprites.h"

namespace {

// A sprite number, written with or without "#": "SPRITE: number must be 1
// to 64" raised when it is outside 1 to 64 (the number is still returned).
int64_t SpriteNumber(CommandArguments& a) {
  a.MatchHash();
  const int64_t n = a.Rounded();
  // The range is tested only when the number itself was read without an error, so an earlier
  // message is not replaced. As a number outside the range is still returned, a caller has to look
  // at ErrorPending before it indexes SpriteTable with it.
  if (!ErrorPending && (n < 1 || n > kSpriteSlots)) RaiseError("SPRITE: number must be 1 to 64");
  return n;
}

// A sprite number, then the comma after it when there is one.
bool ReadSpriteAndComma(CommandArguments& a, int64_t& n) {
  n = SpriteNumber(a);
  if (ErrorPending) return false;
  a.MatchComma();
  return true;
}

// Besides text left over at the end, this catches an error raised by an argument whose own result
// was not looked at, such as an Optional. The commands call it before they change a sprite or the
// picture, so a statement with a mistake in it has no partial effect.
bool EndOfStatement(CommandArguments& a) {
  a.ExpectEnd();
  return !ErrorPending;
}

// The whole part of an array element as a 32-bit pixel value.
uint32_t PixelValue(double v) {
  double whole = std::trunc(v);
  // Converting a double that does not fit in 64 bits is undefined, so such a value becomes 0. The
  // cast to 32 bits keeps the low bits: 16711680.9 gives &HFF0000, and -1 gives &HFFFFFFFF.
  return InInt64Range(whole) ? uint32_t(int64_t(whole)) : 0;
}

// Showing a sprite saves what lies under it, and scrolling moves the
// picture: both read the drawing target, which a panel that can't be read
// back does not allow (the boards' documentation: sprites need a display
// that can read from its framebuffer).
bool RequireReadableTarget(const char16_t* word) {
  return RequireReadable(Text(u"SPRITE ") + word, DrawTarget);
}

// The sprite number is the index into SpriteTable, with no offset, so n must already have passed
// SpriteNumber.
bool RequireLoaded(int64_t n) {
  if (SpriteTable[n].Loaded()) return true;
  RaiseError(u"SPRITE " + IntToText(n) + u" is empty (SPRITE READ / LOAD it first)");
  return false;
}

// The PC path of a drive A: file that must exist; empty after an error.
std::string ExistingDriveFile(const Text& name) {
  std::string path = MapDrivePath(name);
  if (ErrorPending || RefuseOddDriveEntry(path, name)) return {};
  struct stat st {};
  // A directory or another entry that is not a regular file gets the same message as a missing
  // one.
  if (path.empty() || !StatDriveEntry(path, st, true) || !S_ISREG(st.st_mode)) {
    RaiseError(u"File not found: " + name);
    return {};
  }
  return path;
}

void ReadCommand(CommandArguments& a) {
  int64_t n = 0, v[4];
  if (!ReadSpriteAndComma(a, n) || !a.Loose(v, 4) || !EndOfStatement(a)) return;
  Picture& pic = *DrawTargetPicture();
  const int64_t x = v[0], y = v[1], w = v[2], h = v[3];
  // The area has to lie wholly on the drawing target; it is not clipped. On a picture 320 wide, x
  // = 300 with w = 20 passes because the sum is exactly 320, while w = 21 is refused.
  if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > pic.Width || y + h > pic.Height)
    return RaiseError("SPRITE READ: the area is outside the screen");
  if (!RequireReadable(u"SPRITE READ", DrawTarget)) return;
  Picture area;
  if (!CopyArea(pic, int(x), int(y), int(w), int(h), area)) return;
  // The slot is replaced last, so a refused area, target or copy leaves the sprite that was in it
  // untouched. The pixels are handed over instead of copied, as the local picture ends here.
  SetSpritePixels(int(n), int(w), int(h), std::move(area.Pixels));
}

void LoadArrayCommand(CommandArguments& a) {
  const Text usage = u"Use SPRITE LOADARRAY [#]n, w, h, array%()";
  int64_t n = 0, size[2];
  if (!ReadSpriteAndComma(a, n) || !a.Loose(size, 2) || !a.ExpectComma(usage)) return;
  std::vector<double> values;
  if (a.NumericArray(values) < 0 || !EndOfStatement(a)) return;
  const int64_t w = size[0], h = size[1];
  if (w < 1 || h < 1) return RaiseError("SPRITE LOADARRAY: width and height must be 1 or more");
  // The size limit is applied before w * h is worked out for the element count and the allocation
  // below.
  if (!SpriteSizeAllowed(w, h)) return RaiseError(SpriteSizeMessage(u"SPRITE LOADARRAY"));
  // An array larger than needed is accepted, and only its first w * h values are used.
  if (int64_t(values.size()) < w * h)
    return RaiseError(u"SPRITE LOADARRAY: " + IntToText(w) + u" x " + IntToText(h) + u" needs " +
                      IntToText(w * h) + u" elements, the array has " + IntToText(int64_t(values.size())));
  std::vector<uint32_t> pixels(size_t(w * h));
  // Values are taken row by row from the top: with w = 4, value 6 becomes column 2 of row 1. They
  // are stored as given, without a pass through RgbToPanelColour.
  for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = PixelValue(values[k]);
  SetSpritePixels(int(n), int(w), int(h), std::move(pixels));
}

// Draws the sprite straight into the target without ShowSprite, which is why it needs a loaded
// sprite but, unlike SHOW, does not ask for a target that can be read back.
void WriteCommand(CommandArguments& a) {
  int64_t n = 0, v[2], options = 4;
  if (!ReadSpriteAndComma(a, n) || !a.Loose(v, 2)) return;
  a.Optional(options);
  if (!EndOfStatement(a) || !RequireLoaded(n)) return;
  // The low two bits of the options go on unchanged, while bit 4 is inverted into the flag. The
  // default 4 gives 0 and false, options 0 gives 0 and true, and options 5 gives 1 and false.
  DrawSpriteImage(int(n), ClampCoordinate(v[0]), ClampCoordinate(v[1]), int(options & 3), (options & 4) == 0,
                  DrawTargetPicture());
  DisplayDirty = true;
}

void ShowCommand(CommandArguments& a) {
  // The word may be left out; with or without it the same steps follow.
  a.MatchWord(u"SAFE");
  int64_t n = 0, v[2], layer = 0, options = 0, extra = 0;
  if (!ReadSpriteAndComma(a, n) || !a.Loose(v, 2)) return;
  if (!a.ExpectComma(u"Use SPRITE SHOW [#]n, x, y, layer [, options]")) return;
  layer = a.Rounded();
  if (ErrorPending) return;
  if (a.Optional(options)) a.Optional(extra);
  if (!EndOfStatement(a) || !RequireReadableTarget(u"SHOW") || !RequireLoaded(n)) return;
  ShowSprite(int(n), v[0], v[1], layer, options);
}

void HideAllCommand(CommandArguments& a) {
  if (!EndOfStatement(a)) return;
  // Each HIDE ALL starts a new list, so RESTORE knows only the sprites hidden by the latest one.
  HiddenSpriteList.clear();
  for (int n : ListShownSprites(true)) {
    HideSprite(n);
    // Sprites come newest first, and inserting at the front turns that round. If 3, 5 and 7 were
    // shown in that order, they are hidden as 7, 5, 3 and the list ends as 3, 5, 7, the order in
    // which RESTORE has to stack them.
    HiddenSpriteList.insert(HiddenSpriteList.begin(), n);
  }
}

void HideCommand(CommandArguments& a) {
  a.MatchWord(u"SAFE");
  int64_t n = SpriteNumber(a);
  if (ErrorPending || !EndOfStatement(a)) return;
  HideSprite(int(n));
}

void RestoreCommand(CommandArguments& a) {
  if (!EndOfStatement(a) || !RequireReadableTarget(u"RESTORE")) return;
  std::vector<int> list;
  // Swapping empties the shared list before anything is shown, so a second RESTORE has nothing to
  // do and the loop runs over a list of its own.
  list.swap(HiddenSpriteList);
  for (int n : list) {
    const SpriteSlot& s = SpriteTable[n];
    // A sprite can have been closed since HIDE ALL, so empty slots are passed over. The others
    // return with the position, layer and options still kept in their slots.
    if (s.Loaded()) ShowSprite(n, s.X, s.Y, s.Layer, s.Options);
  }
}

void CloseAllCommand(CommandArguments& a) {
  if (!EndOfStatement(a)) return;
  for (int n = 1; n <= kSpriteSlots; ++n) FreeSprite(n);
}

void CloseCommand(CommandArguments& a) {
  int64_t n = SpriteNumber(a);
  if (ErrorPending || !EndOfStatement(a)) return;
  // Hidden while the slot is still filled, so that what lay under the sprite returns to the
  // picture before the slot is freed.
  HideSprite(int(n));
  FreeSprite(int(n));
}

void CopyCommand(CommandArguments& a) {
  int64_t n = 0, m = 0;
  if (!ReadSpriteAndComma(a, n)) return;
  m = SpriteNumber(a);
  if (ErrorPending) return;
  a.MatchComma();
  int64_t count = a.Rounded();
  if (ErrorPending || !EndOfStatement(a)) return;
  if (!SpriteTable[n].Loaded()) return RaiseError(u"SPRITE " + IntToText(n) + u" is empty");
  // The last slot written is m + count - 1. From sprite 60, a count of 5 ends at 64 and is
  // allowed; 6 is refused. A count of 0 or less passes this test and copies nothing.
  if (count > kSpriteSlots - m + 1) return RaiseError("SPRITE COPY: past sprite 64");
  const SpriteSlot& from = SpriteTable[n];
  // The range may include the source, which is skipped so that it is never written from its own
  // pixels: copying sprite 3 to 2 with a count of 3 fills 2 and 4.
  for (int64_t k = m; k < m + count; ++k)
    if (k != n) SetSpritePixels(int(k), from.Width, from.Height, from.Pixels);
}

void NextCommand(CommandArguments& a) {
  int64_t n = 0, v[2];
  if (!ReadSpriteAndComma(a, n) || !a.Loose(v, 2) || !EndOfStatement(a)) return;
  SpriteSlot& s = SpriteTable[n];
  // The position is only noted here, and X and Y stay as they are until MOVE takes it over. A
  // second NEXT before that replaces the first. The slot need not be loaded.
  s.NextX = ClampCoordinate(v[0]);
  s.NextY = ClampCoordinate(v[1]);
  s.NextPending = true;
}

// Hiding newest first puts every background back as it was before any of
// them was shown; showing oldest first stacks them again in the same order.
template <typename Between>
void HideAllAndShowAgain(Between between) {
  // The list is taken once, before the hiding, because afterwards the sprites no longer count as
  // shown and their order could not be asked for again.
  const std::vector<int> shown = ListShownSprites(true);
  for (int n : shown) HideSprite(n);
  // The step runs while none of the listed sprites is on the picture. It may change the picture
  // and the slots' positions, since X and Y are read again only when the sprites are shown below.
  between(shown);
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    const SpriteSlot& s = SpriteTable[*it];
    ShowSprite(*it, s.X, s.Y, s.Layer, s.Options);
  }
}

void MoveCommand(CommandArguments& a) {
  if (!EndOfStatement(a) || !RequireReadableTarget(u"MOVE")) return;
  HideAllAndShowAgain([](const std::vector<int>&) {
    // Every slot is gone through, not just the shown ones: a hidden sprite takes its new position
    // too, and a later RESTORE uses it. A shown sprite without a pending position goes back where
    // it was.
    for (int n = 1; n <= kSpriteSlots; ++n) {
      SpriteSlot& s = SpriteTable[n];
      if (!s.NextPending) continue;
      s.X = s.NextX;
      s.Y = s.NextY;
      s.NextPending = false;
    }
  });
}

void ScrollCommand(CommandArguments& a) {
  int64_t x = a.Rounded();
  if (ErrorPending || !a.ExpectComma(u"Use SPRITE SCROLL x, y [, colour]")) return;
  // The colour picks what fills the uncovered strip. Left out, it stays -2 and the picture wraps
  // round; 0 or more paints the strip in that colour; another negative value, such as -1, leaves
  // the old pixels there.
  int64_t y = a.Rounded(), colour = -2;
  if (ErrorPending) return;
  a.Optional(colour);
  if (!EndOfStatement(a) || !RequireReadableTarget(u"SCROLL")) return;
  x = ClampCoordinate(x);
  y = ClampCoordinate(y);
  HideAllAndShowAgain([x, y, colour](const std::vector<int>& shown) {
    Picture& pic = *DrawTargetPicture();
    // The shifted picture is drawn over the one it comes from, so the source has to be a separate
    // copy, taken before the fill.
    const Picture copy = pic;
    if (colour >= 0) FillBox(pic, 0, 0, pic.Width, pic.Height, RgbToPanelColour(colour));
    if (colour == -2) {
      // Nine copies, a picture's width and height apart, make the wrap. On a 320 x 240 picture
      // with x = 10 and y = 10, the copy at -310 fills columns 0 to 9 with the old right edge, and
      // the one at 230 fills rows 230 to 239 with the old top.
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dx = -1; dx <= 1; ++dx) DrawPicture(pic, copy, x + dx * pic.Width, dy * pic.Height - y);
    } else {
      DrawPicture(pic, copy, x, -y);
    }
    for (int n : shown) {
      SpriteSlot& s = SpriteTable[n];
      // Only sprites on layer 0 travel with the picture; those on other layers are shown again at
      // the same place.
      if (s.Layer != 0) continue;
      s.X = ClampCoordinate(s.X + x);
      // A positive y scrolls upwards, matching the -y at which the picture is drawn: y = 10 takes
      // a sprite from 50 to 40. Clamping after each sum keeps repeated scrolls from carrying a
      // position past kFarAway.
      s.Y = ClampCoordinate(s.Y - y);
    }
  });
  DisplayDirty = true;
}

void SwapCommand(CommandArguments& a) {
  int64_t one = 0, two = 0, options = -1;
  if (!ReadSpriteAndComma(a, one)) return;
  two = SpriteNumber(a);
  if (ErrorPending) return;
  a.Optional(options);
  if (!EndOfStatement(a) || !RequireReadableTarget(u"SWAP")) return;
  SpriteSlot& sa = SpriteTable[one];
  const SpriteSlot& sb = SpriteTable[two];
  if (!sa.Shown) return RaiseError(u"SPRITE SWAP: sprite " + IntToText(one) + u" isn't showing");
  if (!sb.Loaded() || sb.Width != sa.Width || sb.Height != sa.Height)
    return RaiseError("SPRITE SWAP: the sprites must be the same size");
  HideSprite(int(one));
  // The second sprite takes over the first one's place and layer, read from its slot after the
  // hiding, so HideSprite must leave those fields alone. Options below 0, the start value, mean
  // that the first sprite's own are used.
  ShowSprite(int(two), sa.X, sa.Y, sa.Layer, options < 0 ? sa.Options : options);
}

// SPRITE INTERRUPT 0 | routine: a 0 or a name standing alone in a kept
// list is taken as it was kept.
void InterruptCommand(CommandArguments& a) {
  const TextView word = a.LoneWord();
  bool zero = word == u"0";
  Text name;
  if (zero) {
    a.PassWord();
  } else if (!word.empty() && IsNameStartCode(word[0])) {
    name = a.Name();
  } else {
    a.ReadTextFromHere();
    SkipSpaces();
    // Only one character is examined, so whatever follows the 0 is left for EndOfStatement to
    // judge.
    zero = PeekCode() == u'0';
    if (zero) ++ParsePos;
    else name = ReadInterruptTarget();
  }
  if (!EndOfStatement(a)) return;
  if (zero) {
    SpriteInterrupt.clear();
    return;
  }
  // The name is looked up when it is set, so a wrong one is reported at this statement and the
  // former interrupt stays in force.
  if (!RoutineOrLabelExists(name)) return RaiseError(u"SPRITE INTERRUPT: " + name + u" not found");
  SpriteInterrupt = name;
}

// SET [TRANSPARENT] colour: the word is matched against the one kept at its
// place, the colour read through the list kept after it.
void SetTransparentCommand() {
  MatchKeptWord({u"TRANSPARENT"});
  CommandArguments a;
  int64_t c = a.Rounded();
  if (ErrorPending || !EndOfStatement(a)) return;
  TransparentColour = Palette16ToRgb(c);
}

void LoadCommand(CommandArguments& a) {
  Text name = a.String();
  if (ErrorPending) return;
  int64_t first = 1, mode = 0;
  if (a.Optional(first)) a.Optional(mode);
  if (!EndOfStatement(a)) return;
  if (first < 1 || first > kSpriteSlots) return RaiseError("SPRITE LOAD: the first sprite must be 1 to 64");
  name = WithDefaultExtension(name, u"spr");
  std::string path = ExistingDriveFile(name);
  if (ErrorPending) return;
  LoadSpriteFile(path, name, int(first));
}

// LOADBMP [#]n, file$ [, x, y, w, h] and LOADPNG [#]n, file$ [, colour [, cutoff]].
void LoadPictureCommand(CommandArguments& a, const Text& word) {
  int64_t n = SpriteNumber(a);
  if (ErrorPending) return;
  // The comma is required here, unlike after the sprite number in the other commands.
  if (!a.MatchComma()) return RaiseError(u"Use SPRITE " + word + u" [#]n, file$ ...");
  Text name = a.String();
  if (ErrorPending) return;
  const bool bmp = word == u"LOADBMP";
  int64_t v[4] = {0, 0, 0, 0};
  // The array serves both forms: x, y, w, h for a BMP, and colour and cutoff for a PNG, whose
  // cutoff starts at 20.
  if (!bmp) v[1] = 20;
  const int optional = bmp ? 4 : 2;
  for (int i = 0; i < optional && a.Optional(v[i]); ++i) {
  }
  if (!EndOfStatement(a)) return;
  name = WithDefaultExtension(name, bmp ? u"bmp" : u"png");
  Picture picture;
  std::vector<uint8_t> alpha;
  PictureSize tooLarge;
  // Transparency is asked for only with a PNG. MappingFailed is the one failure that returns
  // without raising a message here.
  switch (ReadImageFile(name, picture, bmp ? nullptr : &alpha, &tooLarge)) {
    case ImageReadResult::Read: break;
    case ImageReadResult::MappingFailed: return;
    case ImageReadResult::NotFound: return RaiseError(u"File not found: " + name);
    case ImageReadResult::TooLarge: return RaiseError(u"SPRITE " + word + u": " + TooLargeMessage(name, tooLarge));
    case ImageReadResult::Progressive:
      return RaiseError(u"SPRITE " + word + u": " + BytesToText(kProgressiveJpegMessage));
    case ImageReadResult::Unreadable: return RaiseError(u"SPRITE " + word + u": Vantrel can't read " + name);
  }
  if (bmp) {
    int64_t x = v[0], y = v[1], w = v[2], h = v[3];
    // A width or height left out or below 1 reaches to the picture's edge: x = 30 in a picture 100
    // wide gives 70. An x beyond the edge gives a negative width, which the next test refuses.
    if (w < 1) w = picture.Width - x;
    if (h < 1) h = picture.Height - y;
    if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > picture.Width || y + h > picture.Height)
      return RaiseError("SPRITE LOADBMP: the area is outside the picture");
    if (!SpriteSizeAllowed(w, h)) return RaiseError(SpriteSizeMessage(u"SPRITE LOADBMP"));
    Picture area;
    if (!CopyArea(picture, int(x), int(y), int(w), int(h), area)) return;
    SetSpritePixels(int(n), int(w), int(h), std::move(area.Pixels));
    return;
  }
  if (!SpriteSizeAllowed(picture.Width, picture.Height)) return RaiseError(SpriteSizeMessage(u"SPRITE LOADPNG"));
  // Pixels more transparent than the cutoff take the replacement colour.
  const uint32_t replacement = uint32_t(Palette16ToRgb(v[0]));
  // With the default cutoff, an alpha of 19 is replaced and 20 is kept; a cutoff of 0 replaces
  // nothing.
  for (size_t i = 0; i < alpha.size(); ++i)
    if (alpha[i] < v[1]) picture.Pixels[i] = replacement;
  SetSpritePixels(int(n), picture.Width, picture.Height, std::move(picture.Pixels));
}

}  // namespace

void SpriteCommand(TextView rest) {
  ParseRestInPlace(rest);
  const Text word = ReadKeptName();
  // The panel is checked before the word is matched, so without one even an unknown word gets the
  // display error.
  if (ErrorPending || !RequirePanel()) return;
  // SET goes first because it matches a further word before making its own argument reader; the
  // other commands share the one made below.
  if (word == u"SET") return SetTransparentCommand();
  CommandArguments a;
  if (word == u"READ") return ReadCommand(a);
  if (word == u"LOADARRAY") return LoadArrayCommand(a);
  if (word == u"LOADBMP" || word == u"LOADPNG") return LoadPictureCommand(a, word);
  if (word == u"WRITE") return WriteCommand(a);
  if (word == u"SHOW") return ShowCommand(a);
  // MatchWord also steps past ALL when it finds it, so either handler starts at what follows.
  if (word == u"HIDE") return a.MatchWord(u"ALL") ? HideAllCommand(a) : HideCommand(a);
  if (word == u"RESTORE") return RestoreCommand(a);
  if (word == u"CLOSE") return a.MatchWord(u"ALL") ? CloseAllCommand(a) : CloseCommand(a);
  if (word == u"COPY") return CopyCommand(a);
  if (word == u"NEXT") return NextCommand(a);
  if (word == u"MOVE") return MoveCommand(a);
  if (word == u"SCROLL") return ScrollCommand(a);
  if (word == u"SWAP") return SwapCommand(a);
  if (word == u"INTERRUPT") return InterruptCommand(a);
  if (word == u"LOAD") return LoadCommand(a);
  RaiseError(
      "Use SPRITE READ | WRITE | SHOW | HIDE | RESTORE | MOVE | NEXT | SCROLL | COPY | SWAP | CLOSE | LOADARRAY | "
      "LOADBMP | LOADPNG | INTERRUPT | SET TRANSPARENT");
}
