// FRAMEBUFFER: the framebuffer and the layer a program draws into off the
// panel, switching the drawing target between the three pictures, copying
// one onto another and merging both onto the panel, once or on the timer.
#include "media/display/framebuffers.h"

#include <algorithm>
#include <cstring>

#include "board/services.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "media/display/colours.h"
#include "media/display/draw_args.h"
#include "media/display/raster.h"

Picture FramebufferPicture;
Picture LayerPicture;
Picture SecondFramebufferPicture;
Picture TopLayerPicture;
int64_t LayerColour = 0;
bool BackgroundMerge = false;
int64_t MergeColour = 0;
int64_t MergeRate = 0;
int64_t NextMergeTime = 0;
int64_t TransparentColour = 0;

namespace {

const char* const kFramebufferUsage = "Use FRAMEBUFFER CREATE | LAYER | WRITE | COPY | MERGE | WAIT | SYNC | CLOSE";

void CloseAll() { CloseFrameBuffers(u""); }

// The background merge reads the framebuffer and the layer: closing either
// stops it (the top layer is merged only while it is there).
void ClosePicture(Picture& pic, int image) {
  pic.Free();
  if (DrawTarget == image) DrawTarget = PanelImage;
  if (image == FramebufferImage || image == LayerImage) BackgroundMerge = false;
}

// A buffer word: a bare N, F, 2, L or T, or a string expression (a literal,
// a string variable or function) giving one. A bare word or digits standing
// alone in a kept list are taken as they were kept.
Text ReadBufferWord(CommandArguments& a) {
  const TextView word = a.LoneWord();
  if (!word.empty() && (IsNameStartCode(word[0]) || word.find_first_not_of(u"0123456789") == TextView::npos)) {
    Text read(word);
    a.PassWord();
    return read;
  }
  if (a.Peek() == u'"') return UpperCase(TrimSpaces(a.String()));
  a.ReadTextFromHere();
  char16_t next = PeekCode();
  if (next == u'"') return UpperCase(TrimSpaces(EvalStringExpr()));
  if (next >= u'0' && next <= u'9') {
    Text digits;
    while (ParsePos <= ParseEnd && ParseText[ParsePos - 1] >= u'0' && ParseText[ParsePos - 1] <= u'9')
      digits += ParseText[ParsePos++ - 1];
    return digits;
  }
  int saved = ParsePos;
  Text name = ReadName();
  if (name.empty()) return name;
  if (name.back() == u'$' || PeekCode() == u'(') {
    ParsePos = saved;
    return UpperCase(TrimSpaces(EvalStringExpr()));
  }
  return name;
}

// The statement's end, or "Syntax error near" and what is left of it.
bool EndOfStatement(CommandArguments& a) {
  a.ExpectEnd();
  return !ErrorPending;
}

// A black picture of the panel's size, unless it is there already (a second
// CREATE keeps what it holds).
void MakeBuffer(Picture& pic) {
  if (pic.Empty() && pic.MakeCounted(DisplayWidth, DisplayHeight, 0)) pic.Form = uint8_t(BufferColourForm());
}

// CREATE [2]: 2 makes the second framebuffer, which only the RP2350 boards
// have room for (the boards' documentation); any other number is read and
// makes the framebuffer.
void CreateForm(CommandArguments& a) {
  double which = 0;
  if (!a.AtEnd()) which = a.Number();
  if (!EndOfStatement(a)) return;
  if (which != 2) return MakeBuffer(FramebufferPicture);
  const Text refusal = SecondFramebufferRefusal();
  if (!refusal.empty()) return RaiseError(refusal);
  MakeBuffer(SecondFramebufferPicture);
}

// LAYER [colour] and, on the RP2350 boards, LAYER TOP [colour]: the top
// layer is a second one merged over the first; both are filled with the
// layer colour when made.
void LayerForm(CommandArguments& a) {
  const bool top = a.MatchWord(u"TOP");
  if (top) {
    const Text refusal = TopLayerRefusal(u"FRAMEBUFFER LAYER TOP");
    if (!refusal.empty()) return RaiseError(refusal);
  }
  if (!a.AtEnd()) {
    int64_t colour = a.Rounded();
    if (ErrorPending) return;
    // Kept even when the statement turns out malformed.
    LayerColour = Palette16ToRgb(colour);
  }
  if (!EndOfStatement(a)) return;
  Picture& layer = top ? TopLayerPicture : LayerPicture;
  if (layer.Empty()) {
    layer.Form = uint8_t(BufferColourForm());
    if (!layer.MakeCounted(DisplayWidth, DisplayHeight, PictureColour(&layer, LayerColour))) return;
  }
}

void WriteForm(CommandArguments& a) {
  Text word = ReadBufferWord(a);
  if (!EndOfStatement(a)) return;
  if (word == u"T") {
    const Text refusal = TopLayerRefusal(u"FRAMEBUFFER WRITE T");
    if (!refusal.empty()) return RaiseError(refusal);
  }
  int image = ResolveFramebufferTarget(word);
  if (image == kNoSuchBuffer) return RaiseError("FRAMEBUFFER WRITE: use N, F or L");
  if (image == kBufferNotMade)
    return RaiseError(u"FRAMEBUFFER WRITE: " + word + u" hasn't been made (FRAMEBUFFER CREATE / LAYER)");
  if (image == PanelImage && BackgroundMerge)
    return RaiseError("FRAMEBUFFER WRITE cannot be set to N while MERGE ... R is running");
  DrawTarget = image;
}

void CloseForm(CommandArguments& a) {
  Text which;
  if (!a.AtEnd()) which = ReadBufferWord(a);
  if (!EndOfStatement(a)) return;
  // Any other word closes nothing.
  CloseFrameBuffers(UpperCase(TrimSpaces(which)));
}

void CopyForm(CommandArguments& a) {
  const char* usage = "Use FRAMEBUFFER COPY from, to [, B]";
  Text from = ReadBufferWord(a);
  if (ErrorPending) return;
  if (!a.MatchComma()) return RaiseError(usage);
  Text to = ReadBufferWord(a);
  if (ErrorPending) return;
  if (a.MatchComma()) ReadBufferWord(a);
  if (!EndOfStatement(a)) return;
  const int source = ResolveFramebufferTarget(from), dest = ResolveFramebufferTarget(to);
  if (source < 0 || dest < 0) return RaiseError("FRAMEBUFFER COPY: N, F or L, and the buffer must have been made");
  if (!RequireReadable(u"FRAMEBUFFER COPY", source)) return;
  if (source != dest) DrawPicture(*ImagePicture(dest), *ImagePicture(source), 0, 0);
}

void MergeForm(CommandArguments& a) {
  int64_t colour = 0;
  char16_t next = a.Peek();
  if (next != u',' && next != 0) colour = a.Rounded();
  if (ErrorPending) return;
  colour = Palette16ToRgb(colour);
  Text mode;
  int64_t rate = 0;
  if (a.MatchComma()) {
    mode = a.Name();
    if (a.MatchComma()) rate = a.Rounded();
  }
  if (!EndOfStatement(a)) return;
  if (FramebufferPicture.Empty()) return RaiseError("FRAMEBUFFER MERGE needs FRAMEBUFFER CREATE (and LAYER)");
  if (mode == u"R") {
    BackgroundMerge = true;
    MergeColour = colour;
    NextMergeTime = 0;
    MergeRate = rate;
    if (DrawTarget == PanelImage) DrawTarget = FramebufferImage;
  } else if (mode == u"A") {
    BackgroundMerge = false;
  } else {
    MergeFramebuffer(colour);
  }
}

}  // namespace

Text SecondFramebufferRefusal() {
  if (IsRp2350) return Text();
  return u"FRAMEBUFFER CREATE 2: a second framebuffer is only on the RP2350 boards";
}

Text TopLayerRefusal(const Text& form) {
  if (IsRp2350) return Text();
  return form + u": a second layer (T) is only on the RP2350 boards";
}

// A word of one capital or digit, as a statement's buffer word mostly is,
// is taken as it is.
int ResolveFramebufferTarget(TextView word) {
  Text spelled;
  TextView w = word;
  if (w.size() != 1 || !((w[0] >= u'A' && w[0] <= u'Z') || (w[0] >= u'0' && w[0] <= u'9'))) {
    spelled = UpperCase(TrimSpaces(word));
    w = spelled;
  }
  if (w == u"N") return PanelImage;
  if (w == u"F") return FramebufferPicture.Empty() ? kBufferNotMade : FramebufferImage;
  if (w == u"L") return LayerPicture.Empty() ? kBufferNotMade : LayerImage;
  if (w == u"T") return TopLayerPicture.Empty() ? kBufferNotMade : TopLayerImage;
  if (w == u"2") return SecondFramebufferPicture.Empty() ? kBufferNotMade : SecondFramebufferImage;
  return kNoSuchBuffer;
}

Picture* ImagePicture(int image) {
  Picture* pic = image == PanelImage ? &PanelPicture : image == FramebufferImage ? &FramebufferPicture
               : image == LayerImage ? &LayerPicture : image == SecondFramebufferImage ? &SecondFramebufferPicture
               : image == TopLayerImage ? &TopLayerPicture
               : nullptr;
  return pic == nullptr || pic->Empty() ? nullptr : pic;
}

void CloseFrameBuffers(TextView which) {
  if (which.empty() || which == u"F") ClosePicture(FramebufferPicture, FramebufferImage);
  if (which.empty() || which == u"L") ClosePicture(LayerPicture, LayerImage);
  if (which.empty() || which == u"2") ClosePicture(SecondFramebufferPicture, SecondFramebufferImage);
  if (which.empty() || which == u"T") ClosePicture(TopLayerPicture, TopLayerImage);
}

namespace {

// A layer over the panel: it shows wherever it does not hold the key colour.
void OverlayLayer(Picture& layer, int64_t colour) {
  if (layer.Empty()) return;
  const uint32_t key = PictureColour(&layer, colour);
  const int form = PanelPicture.Form;
  const int w = std::min(PanelPicture.Width, layer.Width);
  const int h = std::min(PanelPicture.Height, layer.Height);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = layer.Row(y);
    uint32_t* dst = PanelPicture.Row(y);
    for (int x = 0; x < w; ++x)
      if (src[x] != key) dst[x] = KeepColour(form, src[x]);
  }
}

}  // namespace

void MergeFramebuffer(int64_t colour) {
  if (FramebufferPicture.Empty() || PanelPicture.Empty()) return;
  DrawPicture(PanelPicture, FramebufferPicture, 0, 0);
  OverlayLayer(LayerPicture, colour);
  OverlayLayer(TopLayerPicture, colour);
  DisplayDirty = true;
}

void BackgroundMergeStep(int64_t now) {
  if (!BackgroundMerge || FramebufferPicture.Empty() || now < NextMergeTime) return;
  MergeFramebuffer(MergeColour);
  NextMergeTime = now + MergeRate;
}

void FramebufferCommand(TextView rest) {
  ParseRestInPlace(rest);
  const Text word = ReadKeptName();
  if (DisplayWidth <= 0 || PanelPicture.Empty()) return RaiseError(kNoDisplayMessage);
  CommandArguments a;
  if (word == u"CREATE") CreateForm(a);
  else if (word == u"LAYER") LayerForm(a);
  else if (word == u"WRITE") WriteForm(a);
  else if (word == u"CLOSE") CloseForm(a);
  else if (word == u"COPY") CopyForm(a);
  else if (word == u"MERGE") MergeForm(a);
  else if (word == u"WAIT" || word == u"SYNC") EndOfStatement(a);
  else return RaiseError(kFramebufferUsage);
  if (!ErrorPending) DisplayDirty = true;
}

void InstallFramebuffers() {
  FindTargetPicture = ImagePicture;
  CloseFrameBuffersHook = CloseAll;
  BackgroundMergeHook = BackgroundMergeStep;
}

namespace {
// The panel reaches the pictures as soon as this model is linked in.
[[maybe_unused]] const bool kInstalled = (InstallFramebuffers(), true);
}  // namespace

namespace {

// Where the run of `colour` that starts at in[0] ends, at most `count`:
// eight pixels are compared at a time, two in each word, as a picture's
// runs are long.
size_t RunLength(const uint32_t* in, size_t count, uint32_t colour) {
  const uint64_t pair = uint64_t(colour) << 32 | colour;
  size_t k = 1;
  for (; k + 8 <= count; k += 8) {
    uint64_t words[4];
    std::memcpy(words, in + k, sizeof words);
    if (((words[0] ^ pair) | (words[1] ^ pair) | (words[2] ^ pair) | (words[3] ^ pair)) != 0) break;
  }
  while (k < count && in[k] == colour) ++k;
  return k;
}

// `count` pixels of one colour, two in each word written.
void FillRun(uint32_t* out, size_t count, uint32_t colour) {
  const uint64_t pair = uint64_t(colour) << 32 | colour;
  size_t k = 0;
  for (; k + 2 <= count; k += 2) std::memcpy(out + k, &pair, sizeof pair);
  if (k < count) out[k] = colour;
}

// A row of pixels kept in another colour form: a picture is mostly runs of
// one colour, each converted once and filled.
void ConvertRuns(uint32_t* out, const uint32_t* in, size_t count, int form) {
  uint32_t lastIn = in[0], lastOut = KeepColour(form, in[0]);
  for (size_t k = 0; k < count;) {
    if (in[k] != lastIn) lastIn = in[k], lastOut = KeepColour(form, lastIn);
    const size_t run = RunLength(in + k, count - k, lastIn);
    FillRun(out + k, run, lastOut);
    k += run;
  }
}

}  // namespace

void DrawPicture(Picture& dst, const Picture& src, int64_t x, int64_t y) {
  x = ClampCoordinate(x);
  y = ClampCoordinate(y);
  // The part of src that lands on dst, in src's own coordinates.
  const int64_t x0 = std::max<int64_t>(0, -x), y0 = std::max<int64_t>(0, -y);
  const int64_t x1 = std::min<int64_t>(src.Width, int64_t(dst.Width) - x);
  const int64_t y1 = std::min<int64_t>(src.Height, int64_t(dst.Height) - y);
  if (x0 >= x1 || y0 >= y1) return;
  const size_t count = size_t(x1 - x0);
  // A picture that keeps fewer colours than src takes each pixel as it can.
  const bool convert = dst.Form != kColour24 && dst.Form != src.Form;
  for (int64_t sy = y0; sy < y1; ++sy) {
    uint32_t* out = dst.Row(int(sy + y)) + (x + x0);
    const uint32_t* in = src.Pixels.data() + size_t(sy) * size_t(src.Width) + size_t(x0);
    if (!convert) {
      std::memcpy(out, in, count * sizeof(uint32_t));
      continue;
    }
    if (count >= 32) {
      ConvertRuns(out, in, count, dst.Form);
      continue;
    }
    // A short row (a sprite's, a small buffer's) is taken pixel by pixel.
    uint32_t lastIn = in[0], lastOut = KeepColour(dst.Form, in[0]);
    for (size_t k = 0; k < count; ++k) {
      if (in[k] != lastIn) lastIn = in[k], lastOut = KeepColour(dst.Form, lastIn);
      out[k] = lastOut;
    }
  }
}

bool CopyArea(const Picture& src, int x, int y, int w, int h, Picture& out) {
  if (!out.MakeCounted(w, h)) return false;
  for (int j = 0; j < h; ++j)
    std::memcpy(out.Row(j), src.Pixels.data() + size_t(y + j) * size_t(src.Width) + size_t(x), size_t(w) * sizeof(uint32_t));
  return true;
}
