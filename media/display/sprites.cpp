// The sprite engine: showing, hiding, collisions and SPRITE( ).
#include "media/display/sprites.h"

#include <algorithm>
#include <cmath>

#include "interp/expressions/eval.h"
#include "interp/run/interrupts.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"
#include "media/display/draw_args.h"
#include "media/display/framebuffers.h"
#include "media/display/raster.h"

SpriteSlot SpriteTable[kSpriteSlots + 1];
int64_t SpriteShowCounter = 0;
int CollisionSprite = 0;
std::vector<int> HiddenSpriteList;

void FreeSprite(int n) {
  SpriteSlot& s = SpriteTable[n];
  s.Pixels.clear();
  s.Pixels.shrink_to_fit();
  s.Charge.Set(0);
  s.Background.Free();
  s.Width = s.Height = 0;
  s.Shown = false;
  s.NextPending = false;
}

// Sprites are always stored as RGB121 (the boards' documentation, SPRITE):
// whatever the pixels came from, the slot keeps their sixteen-colour values.
void SetSpritePixels(int n, int width, int height, std::vector<uint32_t> pixels) {
  FreeSprite(n);
  SpriteSlot& s = SpriteTable[n];
  if (!s.Charge.Set(int64_t(pixels.size()) * int64_t(sizeof(uint32_t)))) return;
  for (uint32_t& p : pixels) p = KeepColour(kColour121, p);
  s.Width = width;
  s.Height = height;
  s.Pixels = std::move(pixels);
}

// The background is clipped to the picture first, so a sprite partly off the
// panel saves only what is on it and hiding puts back exactly that.
void SaveSpriteBackground(int n) {
  SpriteSlot& s = SpriteTable[n];
  // Emptied but its storage kept: a moving sprite saves the same size again.
  s.Background.Width = s.Background.Height = 0;
  s.Background.Pixels.clear();
  Picture* pic = ImagePicture(s.ShownOn);
  int64_t x = s.X, y = s.Y, w = s.Width, h = s.Height;
  if (x < 0) w += x, x = 0;
  if (y < 0) h += y, y = 0;
  s.BackgroundX = x;
  s.BackgroundY = y;
  if (pic == nullptr) return;
  w = std::min<int64_t>(w, pic->Width - x);
  h = std::min<int64_t>(h, pic->Height - y);
  if (w > 0 && h > 0) CopyArea(*pic, int(x), int(y), int(w), int(h), s.Background);
}

// Only the rows and columns that land on the picture are visited, so a sprite
// far off the panel costs nothing.
void DrawSpriteImage(int n, int64_t x, int64_t y, int flip, bool drawAll, Picture* picture) {
  const SpriteSlot& s = SpriteTable[n];
  if (!s.Loaded() || picture == nullptr || picture->Empty()) return;
  const int64_t firstCol = std::max<int64_t>(0, -x), lastCol = std::min<int64_t>(s.Width, picture->Width - x);
  const int64_t firstRow = std::max<int64_t>(0, -y), lastRow = std::min<int64_t>(s.Height, picture->Height - y);
  // The key is compared in the sprites' own RGB121; a colour of more than 24
  // bits leaves nothing out.
  const uint32_t key = TransparentColour >= 0 && TransparentColour <= 0xFFFFFF
                           ? KeepColour(kColour121, uint32_t(TransparentColour))
                           : 0xFFFFFFFFu;
  // (A sprite is mostly runs of one colour: each is converted once.)
  uint32_t lastValue = 0, lastColour = PictureColour(picture, 0);
  const int64_t width = s.Width, height = s.Height;
  // A mirrored row is read from its end backwards.
  const int64_t step = (flip & 1) ? -1 : 1;
  for (int64_t i = firstRow; i < lastRow; ++i) {
    const int64_t srcRow = (flip & 2) ? height - 1 - i : i;
    const uint32_t* in = s.Pixels.data() + size_t(srcRow) * size_t(width) + ((flip & 1) ? width - 1 - firstCol : firstCol);
    uint32_t* out = picture->Row(int(y + i)) + x + firstCol;
    for (int64_t j = firstCol; j < lastCol; ++j, in += step, ++out) {
      const uint32_t value = *in;
      if (!drawAll && value == key) continue;
      if (value != lastValue) lastValue = value, lastColour = PictureColour(picture, value);
      *out = lastColour;
    }
  }
  DisplayDirty = true;
}

void HideSprite(int n) {
  SpriteSlot& s = SpriteTable[n];
  if (!s.Shown) return;
  Picture* pic = ImagePicture(s.ShownOn);
  // Clipped again: the picture may have changed size since the show.
  if (pic != nullptr && !s.Background.Empty()) DrawPicture(*pic, s.Background, s.BackgroundX, s.BackgroundY);
  s.Shown = false;
  DisplayDirty = true;
}

void ShowSprite(int n, int64_t x, int64_t y, int64_t layer, int64_t options) {
  SpriteSlot& s = SpriteTable[n];
  if (s.Shown) HideSprite(n);
  s.X = ClampCoordinate(x);
  s.Y = ClampCoordinate(y);
  s.Layer = layer;
  s.Options = options;
  s.ShownOn = DrawTarget;
  SaveSpriteBackground(n);
  DrawSpriteImage(n, s.X, s.Y, int(options & 3), (options & 4) != 0, ImagePicture(s.ShownOn));
  s.ShowOrder = ++SpriteShowCounter;
  s.Shown = true;
  CheckSpriteCollisions(n);
}

// Rectangles that only touch along an edge do not overlap.
void CheckSpriteCollisions(int n) {
  SpriteSlot& s = SpriteTable[n];
  s.Collisions.clear();
  s.Edges = 0;
  for (int i = 1; i <= kSpriteSlots; ++i) {
    const SpriteSlot& o = SpriteTable[i];
    if (i == n || !o.Shown) continue;
    if (s.Layer != 0 && o.Layer != 0 && s.Layer != o.Layer) continue;
    if (s.X < o.X + o.Width && o.X < s.X + s.Width && s.Y < o.Y + o.Height && o.Y < s.Y + s.Height)
      s.Collisions.push_back(uint8_t(i));
  }
  if (s.X < 0) s.Edges |= 1;
  if (s.Y < 0) s.Edges |= 2;
  if (s.X + s.Width > DisplayWidth) s.Edges |= 4;
  if (s.Y + s.Height > DisplayHeight) s.Edges |= 8;
  if ((!s.Collisions.empty() || s.Edges != 0) && !SpriteInterrupt.empty()) {
    CollisionSprite = n;
    SpriteCollisionPending = true;
  }
}

std::vector<int> ListShownSprites(bool newestFirst) {
  std::vector<int> list;
  for (int i = 1; i <= kSpriteSlots; ++i)
    if (SpriteTable[i].Shown) list.push_back(i);
  std::sort(list.begin(), list.end(), [newestFirst](int a, int b) {
    return newestFirst ? SpriteTable[a].ShowOrder > SpriteTable[b].ShowOrder
                       : SpriteTable[a].ShowOrder < SpriteTable[b].ShowOrder;
  });
  return list;
}

void ResetSprites() {
  for (int n = 1; n <= kSpriteSlots; ++n) {
    FreeSprite(n);
    SpriteTable[n] = SpriteSlot();
  }
  SpriteInterrupt.clear();
  SpriteCollisionPending = false;
  CollisionSprite = 0;
  HiddenSpriteList.clear();
  TransparentColour = 0;
  SpriteShowCounter = 0;
}

namespace {

// An optional "," and number after the item or n; "#" may lead it.
bool OptionalSpriteArgument(int64_t& value, bool& given) {
  if (!MatchChar(u',')) return true;
  MatchChar(u'#');
  value = ReadRounded();
  given = true;
  return !ErrorPending;
}

// A sprite's collisions as SPRITE(C, n [, m]) counts them: the sprites it
// touched, then each edge of the screen it crossed as &HF1 left, &HF2 top,
// &HF4 right and &HF8 bottom (the boards' documentation, SPRITE( )).
std::vector<int> CollisionList(const SpriteSlot& s) {
  std::vector<int> list(s.Collisions.begin(), s.Collisions.end());
  for (int edge : {1, 2, 4, 8})
    if (s.Edges & edge) list.push_back(0xF0 | edge);
  return list;
}

struct Centre {
  double x, y;
};
Centre CentreOf(int n) {
  const SpriteSlot& s = SpriteTable[n];
  return {double(s.X) + s.Width / 2.0, double(s.Y) + s.Height / 2.0};
}

}  // namespace

void SpriteFunction(ValueRecord& result) {
  if (!MatchChar(u'(')) return RaiseError("Expected (");
  SkipSpaces();
  const Text item = ReadName();
  int64_t n = 0, m = 0;
  bool hasN = false, hasM = false;
  if (!OptionalSpriteArgument(n, hasN) || (hasN && !OptionalSpriteArgument(m, hasM))) return;
  if (!MatchChar(u')')) return RaiseError("Expected )");
  static const Text kItems = u"|X|Y|W|H|L|E|S|C|T|N|D|V|";
  if (item.empty() || kItems.find(u"|" + item + u"|") == Text::npos)
    return RaiseError("Use SPRITE(X | Y | W | H | L | C | T | E | S | N | D | V, n)");
  const char16_t what = item[0];
  if (what != u'S' && what != u'N' && (n < 1 || n > kSpriteSlots))
    return RaiseError("SPRITE( ): sprite number must be 1 to 64");
  const SpriteSlot* s = (n >= 1 && n <= kSpriteSlots) ? &SpriteTable[n] : nullptr;
  double value = 0;
  switch (what) {
    case u'X': value = s->Shown ? double(s->X) : 10000; break;
    case u'Y': value = s->Shown ? double(s->Y) : 10000; break;
    case u'W': value = s->Width; break;
    case u'H': value = s->Height; break;
    case u'L': value = s->Shown ? double(s->Layer) : -1; break;
    case u'E': value = s->Edges; break;
    case u'S': value = CollisionSprite; break;
    case u'C': {
      const std::vector<int> list = CollisionList(*s);
      if (!hasM) value = double(list.size());
      else if (m >= 1 && m <= int64_t(list.size())) value = list[size_t(m - 1)];
      break;
    }
    case u'T':
      for (uint8_t i : s->Collisions) value += std::ldexp(1.0, i - 1);
      break;
    case u'N':
      for (int i = 1; i <= kSpriteSlots; ++i)
        if (SpriteTable[i].Shown && (!hasN || SpriteTable[i].Layer == n)) ++value;
      break;
    case u'D':
    case u'V': {
      if (m < 1 || m > kSpriteSlots) return RaiseError(what == u'D' ? "Use SPRITE(D, n1, n2)" : "Use SPRITE(V, n1, n2)");
      // Only two sprites on show have a distance and a bearing.
      if (!s->Shown || !SpriteTable[m].Shown) {
        value = -1;
        break;
      }
      const Centre a = CentreOf(int(n)), b = CentreOf(int(m));
      const double dx = b.x - a.x, dy = b.y - a.y;
      if (what == u'D') {
        value = std::sqrt(dx * dx + dy * dy);
      } else {
        // A bearing: 0 straight up, growing clockwise.
        value = M_PI / 2 - std::atan2(-dy, dx);
        if (value < 0) value += 2 * M_PI;
      }
      break;
    }
  }
  MakeNumberValue(result, value);
}
