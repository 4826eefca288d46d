// The camera module: CAMERA OPEN / CLOSE / CAPTURE / CHANGE / TEST /
// REGISTER and the scene the camera sees.
#include "board/devices/camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <fstream>

// libjpeg's header needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "board/services.h"
#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "media/display/images.h"
#include "media/services.h"

// Each CAMERA statement enters through CameraCommand, which reads the first word, refuses the
// words that need an open camera and hands the rest of the text to one handler. OPEN claims the
// pins and fixes the frame size; CAPTURE and CHANGE then have EnsureCameraImage draw a fresh frame
// into CameraImage and work from its pixels. The scene, the red box, the registers and the
// previous grey frame live in the shared Camera state, which the Camera window also reads and
// changes. Handlers finish parsing and test ErrorPending before they touch that state.
CameraState Camera;
Picture CameraImage;
CameraWindowHooks CameraWindow;

namespace {

constexpr char16_t kUsage[] = u"Use CAMERA OPEN | CLOSE | CAPTURE | CHANGE | TEST | REGISTER";
constexpr char16_t kOpenUsage[] =
    u"Use CAMERA OPEN XLK, PLK, HS, VS, RET, D0 [, QVGA]  or  CAMERA OPEN OV2640 | OV5640, PWDN, DCLK, HS, VS, RET, D0";
constexpr char16_t kChangeUsage[] = u"Use CAMERA CHANGE image%(), change! [, scale [, x, y]]";
// A pixel counts as changed only when its grey differs by more than this from the last frame: a
// difference of 16 is ignored, 17 counts.
constexpr int kChangeThreshold = 16;

struct Resolution {
  const char16_t* Word;
  int Width, Height;
  bool Ov2640, Ov5640;
};
// VGA has to stay valid for both sensors, since CaptureJpeg falls back on it when the statement
// names no resolution.
constexpr Resolution kResolutions[] = {
    {u"VGA", 640, 480, true, true},      {u"SVGA", 800, 600, true, false}, {u"XGA", 1024, 768, true, true},
    {u"SXGA", 1280, 1024, true, true},   {u"UXGA", 1600, 1200, true, true}, {u"QXGA", 2048, 1536, false, true},
    {u"5MP", 2592, 1944, false, true},
};

// The hook is null while no window is installed, so the model calls this instead of the pointer.
void StatusChanged() {
  if (CameraWindow.StatusChanged) CameraWindow.StatusChanged();
}

// Nothing is masked here, so each part must already be 0 to 255; a larger one would spill into its
// neighbour.
uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// A filled rectangle clipped to the picture.
void Fill(Picture& pic, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t colour) {
  // The corners are worked out in 64 bits, so callers may pass places far off the picture; only
  // the clipped corners are used as indexes. With x = -5 and w = 10 the columns 0 to 4 are
  // painted. An empty, negative or wholly outside rectangle ends with x0 >= x1 or y0 >= y1 and
  // draws nothing.
  const int64_t x0 = std::max<int64_t>(0, x), y0 = std::max<int64_t>(0, y);
  const int64_t x1 = std::min<int64_t>(pic.Width, x + w), y1 = std::min<int64_t>(pic.Height, y + h);
  if (x0 >= x1 || y0 >= y1) return;
  for (int64_t row = y0; row < y1; ++row) std::fill(pic.Row(int(row)) + x0, pic.Row(int(row)) + x1, colour);
}

// Drawn as one horizontal strip per row, its half width taken from the circle equation: for r = 5
// and dy = 3 the half width is 4, so the strip is 9 pixels.
void FillDisc(Picture& pic, int cx, int cy, int r, uint32_t colour) {
  for (int dy = -r; dy <= r; ++dy) {
    const int y = cy + dy;
    if (y < 0 || y >= pic.Height) continue;
    const int half = int(std::sqrt(double(r) * r - double(dy) * dy));
    Fill(pic, cx - half, y, 2 * half + 1, 1, colour);
  }
}

// Every place is a fraction of W and H, so the small frame and a large JPEG show the same scene.
// Later shapes paint over earlier ones: the sky and ground must come first, and the wall before
// the two small rectangles on it.
void DrawTestScene(Picture& pic, int W, int H) {
  for (int y = 0; y < 6 * H / 10; ++y) Fill(pic, 0, y, W, 1, Rgb(90 + 100 * y / H, 150 + 80 * y / H, 235));
  // The height is what the sky leaves, not 4 * H / 10, because both divisions round down: at H =
  // 1944 the sky takes 1166 rows and 4 * H / 10 only 777, which would leave the last row
  // unpainted.
  Fill(pic, 0, 6 * H / 10, W, H - 6 * H / 10, Rgb(70, 140, 60));
  FillDisc(pic, 8 * W / 10, 2 * H / 10, H / 10 + 1, Rgb(255, 220, 80));
  Fill(pic, 8 * W / 100, 28 * H / 100, 29 * W / 100, 8 * H / 100, Rgb(150, 60, 50));
  Fill(pic, W / 10, 36 * H / 100, W / 4, 30 * H / 100, Rgb(200, 190, 175));
  Fill(pic, 18 * W / 100, 50 * H / 100, 6 * W / 100 + 1, 16 * H / 100, Rgb(90, 60, 40));
  Fill(pic, 26 * W / 100, 42 * H / 100, 6 * W / 100 + 1, 8 * H / 100, Rgb(120, 170, 230));
}

// The chosen picture stretched over the whole frame (nearest pixel).
void DrawStretched(Picture& pic, const Picture& source, int W, int H) {
  // Each axis is scaled separately, so the source's proportions are not kept. The last row still
  // lands inside the source: row 119 of 120 reads row 476 of a 480-row picture.
  for (int y = 0; y < H; ++y) {
    const int sy = int(int64_t(y) * source.Height / H);
    uint32_t* row = pic.Row(y);
    // The mask drops the top byte, so the frame holds plain 0xRRGGBB like the drawn scene.
    for (int x = 0; x < W; ++x) row[x] = source.At(int(int64_t(x) * source.Width / W), sy) & 0xFFFFFF;
  }
}

// The camera's pins are found by the start of their use text, so every name OpenCamera passes to
// ClaimPin must keep the "CAMERA " prefix or CAMERA CLOSE would not release that pin.
void ReleaseCameraPins() {
  for (PinState& p : PinTable) {
    if (p.PinMode == kPinReserved && p.PinUse.rfind(u"CAMERA ", 0) == 0) {
      p.PinMode = kPinOff;
      p.PinUse.clear();
    }
  }
  RefreshPinsInUse();
}

// A negative value prints as its 64-bit two's complement, so -1 gives sixteen F digits, which fit
// the buffer.
Text UpperHex(int64_t v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(v));
  return BytesToText(buffer);
}

// A whole number argument, rounded; false after an error.
bool RoundedArg(int64_t& out) {
  const double v = EvalNumber();
  // The output is left unwritten on an error, so a caller must not use it after false.
  if (ErrorPending) return false;
  out = RoundHalfAway(v);
  return true;
}

// Places and scales far beyond any panel draw nothing more than at this
// size, and their sums stay well inside 64 bits.
constexpr int64_t kFarPlace = int64_t(1) << 40;
// In a frame 320 wide the largest offset is 319 * 2^20, below 2^29, which hardly adds to a place
// of 2^40.
constexpr int64_t kLargestScale = int64_t(1) << 20;

// "[scale [, x, y]]" with the usage text for a missing comma between x and y.
bool ScaleAndPlace(bool& given, int64_t& scale, int64_t& x, int64_t& y, TextView usage) {
  // The defaults are set before anything is read, so a statement that ends here means scale 1 at
  // 0, 0. The flag lets Change tell that from a scale of 1 that was written out, since only the
  // latter draws.
  given = false;
  scale = 1;
  x = y = 0;
  if (AtStatementEnd()) return true;
  given = true;
  if (!RoundedArg(scale)) return false;
  // Only the upper end is limited here. Zero and negative scales pass through, and each caller
  // refuses them with its own message.
  scale = std::min(scale, kLargestScale);
  if (!MatchChar(u',')) return true;
  if (!RoundedArg(x)) return false;
  if (!MatchChar(u',')) {
    RaiseError(usage);
    return false;
  }
  if (!RoundedArg(y)) return false;
  x = std::clamp(x, -kFarPlace, kFarPlace);
  y = std::clamp(y, -kFarPlace, kFarPlace);
  return true;
}

}  // namespace

Text CameraModelRefusal(const Text& model, bool qvga) {
  if (IsRp2350) return Text();
  if (model != u"OV7670") return u"The " + model + u" needs an RP2350 board";
  return qvga ? Text(u"CAMERA OPEN ... QVGA needs an RP2350 board") : Text();
}

namespace {

void OpenCamera() {
  Text model = u"OV7670";
  if (MatchKeyword(u"OV2640")) model = u"OV2640";
  else if (MatchKeyword(u"OV5640")) model = u"OV5640";
  // The OV7670 form has its first pin straight after OPEN, while a model word must be followed by
  // a comma.
  if (model != u"OV7670" && !MatchChar(u',')) return RaiseError(kOpenUsage);
  // Entries 0 to 4 are the control pins in the order of the name tables below, and entry 5 is D0.
  int pins[6];
  for (int i = 0; i < 6; ++i) {
    if (i > 0 && !MatchChar(u',')) return RaiseError(kOpenUsage);
    pins[i] = ParsePinArg();
    if (ErrorPending) return;
  }
  bool qvga = false;
  if (MatchChar(u',')) {
    // QVGA is an option of the OV7670 only, as the other two models get the 320 x 240 frame
    // anyway.
    if (model != u"OV7670" || !MatchKeyword(u"QVGA")) return RaiseError(kOpenUsage);
    qvga = true;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  // All refusals come before the first ClaimPin, so a refused statement has no pins to give back.
  if (Camera.Open) return RaiseError("The camera is already open (CAMERA CLOSE first)");
  if (const Text refusal = CameraModelRefusal(model, qvga); !refusal.empty()) return RaiseError(refusal);
  const int d0 = pins[5];
  if (d0 + 7 > kPinCount - 1)
    return RaiseError(u"D0 starts eight data pins (GP" + IntToText(d0) + u" to GP" + IntToText(d0 + 7) +
                      u"): they must all exist");
  // With D0 on GP4 the data pins are GP4 to GP11, so a control pin on GP11 is refused and one on
  // GP12 passes.
  for (int i = 0; i < 5; ++i)
    if (pins[i] >= d0 && pins[i] <= d0 + 7)
      return RaiseError(u"Pin GP" + IntToText(pins[i]) + u" is one of the eight data pins");
  static const char16_t* const kOv7670Names[5] = {u"XLK", u"PLK", u"HS", u"VS", u"RET"};
  static const char16_t* const kOtherNames[5] = {u"PWDN", u"DCLK", u"HS", u"VS", u"RET"};
  for (int i = 0; i < 5; ++i)
    ClaimPin(pins[i], Text(u"CAMERA ") + (model == u"OV7670" ? kOv7670Names : kOtherNames)[i]);
  for (int n = 0; n < 8; ++n) ClaimPin(d0 + n, u"CAMERA D" + IntToText(n));
  RefreshPinsInUse();
  Camera.Open = true;
  Camera.Model = model;
  Camera.TestPattern = 0;
  // The grey buffer may still hold a frame from an earlier opening, perhaps of another size.
  // Clearing the flag makes the first CAMERA CHANGE report 0 instead of comparing with it.
  Camera.HasPreviousFrame = false;
  const bool big = qvga || model != u"OV7670";
  Camera.Width = big ? 320 : 160;
  Camera.Height = big ? 240 : 120;
  // The hook runs after the size is set, because opening the window draws a frame at once from
  // Camera.Width and Camera.Height.
  if (CameraWindow.Open) CameraWindow.Open();
  StatusChanged();
  LogActivity(u"CAMERA OPEN " + model + u" " + IntToText(Camera.Width) + u" x " + IntToText(Camera.Height) +
              u": the picture comes from the Camera window");
}

void CaptureJpeg() {
  if (Camera.Model == u"OV7670") return RaiseError("CAMERA CAPTURE JPEG needs an OV2640 or OV5640 camera");
  const Text name = EvalStringExpr();
  if (ErrorPending) return;
  Text resolution = u"VGA", quality = u"MEDIUM";
  if (MatchChar(u',')) {
    SkipSpaces();
    // This word starts with a digit, so it is matched as raw text and not through ReadName.
    // ParsePos counts from 1: at position 10 the word fills 10 to 12, and ParseEnd must be at
    // least 12.
    if (ParsePos + 2 <= ParseEnd && UpperCase(ParseText.substr(ParsePos - 1, 3)) == u"5MP") {
      resolution = u"5MP";
      ParsePos += 3;
    } else {
      resolution = ReadName();
    }
    if (MatchChar(u',')) quality = ReadName();
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  const bool ov2640 = Camera.Model == u"OV2640";
  const Resolution* size = nullptr;
  // A word that exists but not for this sensor leaves size null, just like an unknown word, and
  // gets the same list of choices.
  for (const Resolution& r : kResolutions)
    if (resolution == r.Word && (ov2640 ? r.Ov2640 : r.Ov5640)) size = &r;
  if (size == nullptr)
    return RaiseError(ov2640 ? "The OV2640's resolution is VGA, SVGA, XGA, SXGA or UXGA"
                             : "The OV5640's resolution is VGA, XGA, SXGA, UXGA, QXGA or 5MP");
  // Levels are on WriteJpegFile's scale of 0 to 10, so MEDIUM, 7, becomes a libjpeg quality of 70.
  int level = -1;
  if (quality == u"HIGH") level = 9;
  else if (quality == u"MEDIUM") level = 7;
  else if (quality == u"LOW") level = 4;
  if (level < 0) return RaiseError("The quality is HIGH, MEDIUM or LOW");
  const Text fileName = WithDefaultExtension(name, u"jpg");
  const std::string path = MapDrivePath(fileName);
  if (ErrorPending) return;
  Picture image;
  bool written = false;
  if (!path.empty()) {
    // The scene is drawn again at the full JPEG size, so the file is not an enlargement of the
    // small frame and CameraImage stays as it was.
    image.Make(size->Width, size->Height);
    DrawCameraView(image, size->Width, size->Height);
    written = WriteJpegFile(image, level, path, fileName);
  }
  if (!written) RaiseError(u"Cannot write " + fileName);
}

void Capture() {
  if (MatchKeyword(u"JPEG")) return CaptureJpeg();
  bool given;
  int64_t scale, x, y;
  if (!ScaleAndPlace(given, scale, x, y, u"Use CAMERA CAPTURE [scale [, x, y]]")) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (scale < 1) return RaiseError("CAMERA CAPTURE: the scale must be 1 or more");
  if (!RequireDisplay(u"CAMERA CAPTURE")) return;
  if (!EnsureCameraImage()) return;
  Picture* target = DrawTargetPicture();
  // Each camera pixel becomes a square block, clipped by Fill. At scale 2 and place 10, 20 the
  // pixel in column 3, row 1 covers x 16 to 17 and y 22 to 23.
  for (int row = 0; row < CameraImage.Height; ++row)
    for (int column = 0; column < CameraImage.Width; ++column)
      Fill(*target, x + int64_t(column) * scale, y + int64_t(row) * scale, scale, scale,
           RgbToPanelColour(CameraImage.At(column, row)));
  DisplayDirty = true;
}

// Turns the new frame into greys, counts those that moved away from the previous frame, packs the
// greys into the array, draws the differences if a scale was given, and assigns the percentage
// last. The previous frame is replaced only after the drawing, which still needs it.
void Change() {
  int scope = -1;
  const VariableRecord* found = ParseArrayArg(scope);
  if (ErrorPending || found == nullptr) return;
  // The shape and name are copied before the later arguments are parsed, so the store below works
  // on this array whatever that parsing leaves behind.
  const VariableRecord desc = ShapeOf(*found);
  const Text arrayName = LastArrayName;
  const int W = Camera.Width, H = Camera.Height, P = W * H;
  // Eight grey pixels go into each 64-bit element, so 160 x 120 needs 2400 elements and 320 x 240
  // needs 9600.
  if (desc.Kind != 0 || !desc.IsInteger || ArrayElementCount(desc) < P / 8) {
    const Text bare = StripTypeSuffix(arrayName);
    return RaiseError(u"CAMERA CHANGE: " + bare + u"() must be an integer array of " + IntToText(P / 8) +
                      u" elements, e.g. DIM " + bare + u"%(" + IntToText(W) + u"*" + IntToText(H) + u"/8-1)");
  }
  if (!MatchChar(u',')) return RaiseError(kChangeUsage);
  SkipSpaces();
  // The variable is parsed here to check it and get past it, and again from this position when the
  // result is ready.
  const int changeAt = ParsePos;
  if (ParseVariableRef() == nullptr || ErrorPending) return;
  bool given = false;
  int64_t scale = 1, x = 0, y = 0;
  if (MatchChar(u',') && !ScaleAndPlace(given, scale, x, y, kChangeUsage)) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (given) {
    if (scale < 1) return RaiseError("CAMERA CHANGE: the scale must be 1 or more");
    if (!RequireDisplay(u"CAMERA CHANGE with a scale")) return;
  }
  if (!EnsureCameraImage()) return;
  // Made at the largest frame size once, so opening a bigger camera later needs no new buffer; a
  // smaller frame uses only the front of it.
  if (Camera.PreviousFrame.empty()) Camera.PreviousFrame.assign(size_t(kCameraMaxWidth) * kCameraMaxHeight, 0);

  std::vector<uint8_t> grey(static_cast<size_t>(P));
  int changed = 0;
  for (int k = 0; k < P; ++k) {
    const uint32_t c = CameraImage.Pixels[size_t(k)];
    // The weights add up to 256, so the shift by 8 keeps white at 255; pure red becomes 76.
    grey[size_t(k)] = uint8_t((77 * ((c >> 16) & 255) + 150 * ((c >> 8) & 255) + 29 * (c & 255)) >> 8);
    if (std::abs(int(grey[size_t(k)]) - int(Camera.PreviousFrame[size_t(k)])) > kChangeThreshold) ++changed;
  }
  // Without a previous frame the result is 0. Otherwise it is a percentage of all pixels: 480
  // changed out of 19200 gives 2.5.
  const double change = Camera.HasPreviousFrame ? double(changed) * 100 / P : 0;

  std::vector<int64_t> packed(static_cast<size_t>(P / 8));
  for (int k = 0; k < P / 8; ++k) {
    uint64_t word = 0;
    // Going from the eighth pixel down to the first leaves the first in the lowest byte. An
    // element reads as negative when its eighth pixel is 128 or more.
    for (int b = 7; b >= 0; --b) word = word << 8 | grey[size_t(8 * k + b)];
    packed[size_t(k)] = int64_t(word);
  }
  StoreFlatIntegers(scope, arrayName, desc, packed);
  // A failed store returns before the previous frame is replaced, so the next comparison still
  // uses the old one.
  if (ErrorPending) return;

  if (given) {
    Picture* target = DrawTargetPicture();
    for (int row = 0; row < H; ++row)
      for (int column = 0; column < W; ++column) {
        const size_t k = size_t(row) * W + column;
        // The threshold plays no part in the drawing: a grey going from 100 to 130 shows as 30,
        // 30, 30, and an unchanged pixel as black.
        const int d = std::abs(int(grey[k]) - int(Camera.PreviousFrame[k]));
        Fill(*target, x + int64_t(column) * scale, y + int64_t(row) * scale, scale, scale,
             RgbToPanelColour(Rgb(d, d, d)));
      }
    DisplayDirty = true;
  }
  std::copy(grey.begin(), grey.end(), Camera.PreviousFrame.begin());
  Camera.HasPreviousFrame = true;

  // The variable is looked up afresh after the array store, so no reference is held across it.
  ParsePos = changeAt;
  VarRef target = ParseVariableRef();
  if (target == nullptr || ErrorPending) return;
  ValueRecord value;
  MakeNumberValue(value, change);
  AssignVariable(target, value);
}

void Test() {
  int64_t n;
  if (!RoundedArg(n)) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (Camera.Model != u"OV7670") return RaiseError(u"CAMERA TEST is not available on the " + Camera.Model);
  // The clamp brings a 64-bit number into an int. Only 2 has an effect, the colour bars; other
  // values show the normal scene.
  Camera.TestPattern = int(std::clamp<int64_t>(n, -1000000, 1000000));
  StatusChanged();
}

void Register() {
  int64_t reg, data;
  if (!RoundedArg(reg)) return;
  if (!MatchChar(u',')) return RaiseError("Use CAMERA REGISTER reg%, data%");
  if (!RoundedArg(data)) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  // The map creates a missing entry as 0, so a register never written reports an old value of 0.
  // Any number is accepted, negative ones too.
  int64_t& slot = Camera.Registers[reg];
  const int64_t old = slot;
  slot = data;
  ConsolePrintNow(u"Camera register &H" + UpperHex(reg) + u" was &H" + UpperHex(old) + u", now &H" + UpperHex(data));
}

// libjpeg reports a fault by calling error_exit, which must not return.
struct JpegFault {
  // This must stay the first member: JpegFail casts libjpeg's pointer to the manager back to the
  // whole struct to reach the jump buffer.
  jpeg_error_mgr Manager;
  jmp_buf Back;
};
[[noreturn]] void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFault*>(info->err)->Back, 1); }
// Replaces libjpeg's own output, which would write its messages to stderr.
void JpegSilent(j_common_ptr) {}

}  // namespace

// Reads the word after CAMERA and runs that part of the statement.
void CameraCommand(const Text& rest) {
  SetParseText(rest);
  const Text word = ReadName();
  const bool needsOpen = word == u"CAPTURE" || word == u"CHANGE" || word == u"TEST" || word == u"REGISTER";
  if (word != u"OPEN" && word != u"CLOSE" && !needsOpen) return RaiseError(kUsage);
  if (needsOpen && !Camera.Open) return RaiseError("The camera is not open (use CAMERA OPEN first)");
  if (word == u"OPEN") return OpenCamera();
  if (word == u"CLOSE") {
    // Closing a closed camera is not an error. The registers keep their values here and are
    // emptied by the two reset functions.
    ExpectStatementEnd();
    if (ErrorPending) return;
    ReleaseCameraPins();
    Camera.Open = false;
    Camera.TestPattern = 0;
    Camera.HasPreviousFrame = false;
    StatusChanged();
    return;
  }
  if (word == u"CAPTURE") return Capture();
  if (word == u"CHANGE") return Change();
  if (word == u"TEST") return Test();
  Register();
}

// The colour bars, or the picture or the test scene with the red box over it.
void DrawCameraView(Picture& image, int W, int H) {
  // The box steps even when nothing is drawn or the bars hide it, which keeps its clock current.
  AutoMoveCameraBox();
  if (W <= 0 || H <= 0 || image.Width < W || image.Height < H) return;
  if (Camera.TestPattern == 2) {
    static const uint32_t kBars[8] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
    // Each bar is a column wider than an eighth, so rounding leaves no gap, and the next bar
    // covers the extra. At 160 wide the first bar fills 0 to 20 and the second starts at 20.
    for (int i = 0; i < 8; ++i) Fill(image, int64_t(i) * W / 8, 0, W / 8 + 1, H, kBars[i]);
    return;
  }
  if (Camera.Source == 1 && !Camera.ChosenPicture.Empty()) DrawStretched(image, Camera.ChosenPicture, W, H);
  else DrawTestScene(image, W, H);
  const int boxW = W / 6, boxH = H / 5;
  // The box place is a part of the free range, not of the frame. At 160 wide the box is 26 pixels,
  // so X = 0.3 puts its left edge at 40 and X = 1 at 134, with the box still wholly inside.
  Fill(image, int64_t(std::floor(Camera.Box.X * (W - boxW))), int64_t(std::floor(Camera.Box.Y * (H - boxH))), boxW,
       boxH, Rgb(220, 30, 30));
}

bool EnsureCameraImage() {
  if (CameraImage.Width != Camera.Width || CameraImage.Height != Camera.Height)
    CameraImage.Make(Camera.Width, Camera.Height);
  if (CameraImage.Empty()) return false;
  DrawCameraView(CameraImage, Camera.Width, Camera.Height);
  return true;
}

// Moves the box along its speed for the time since the last step (at most
// half a second), bouncing off the edges.
void AutoMoveCameraBox() {
  CameraBoxState& box = Camera.Box;
  const int64_t now = MsClock();
  const int64_t last = box.LastStep;
  // The time is noted before the early return, so time spent still or being dragged is not made up
  // in one jump when the box moves again.
  box.LastStep = now;
  if (last < 0 || !box.AutoMove || box.Dragging) return;
  // A clock that went back counts as no time. A gap of 60 ms at speed 0.35 moves the box by 0.021.
  const double dt = std::min(0.5, std::max<int64_t>(0, now - last) / 1000.0);
  auto step = [dt](double& v, double& speed) {
    v += speed * dt;
    if (v > 1) {
      v = 1;
      // The sign is set, not flipped, so after touching an edge the speed always points back
      // inside.
      speed = -std::fabs(speed);
    } else if (v < 0) {
      v = 0;
      speed = std::fabs(speed);
    }
  };
  step(box.X, box.Vx);
  step(box.Y, box.Vy);
}

void MoveCameraBoxTo(int mouseX, int mouseY, int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return;
  // This undoes the placing in DrawCameraView: the box is a sixth of the width, so half of it is
  // 1/12 and the free range 5/6. A mouse at 160 of 320 gives 0.5. Down the picture the box is a
  // fifth, hence 0.1 and 0.8. Near an edge the clamp stops the box, which is then no longer
  // centred on the mouse.
  Camera.Box.X = std::clamp((double(mouseX) / areaWidth - 1.0 / 12) / (5.0 / 6), 0.0, 1.0);
  Camera.Box.Y = std::clamp((double(mouseY) / areaHeight - 0.1) / 0.8, 0.0, 1.0);
}

Text CameraStatusText() {
  Text text;
  if (!Camera.Open) {
    text = u"Camera closed (CAMERA OPEN starts it)";
  } else {
    text = Camera.Model + u" open, " + IntToText(Camera.Width) + u" x " + IntToText(Camera.Height);
    if (Camera.TestPattern == 2) text += u", colour bars (CAMERA TEST 2)";
  }
  return text + u". Drag the red box to make movement.";
}

bool ChooseCameraPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  // A failed tellg gives -1, so this test covers it as well as an empty file, and the size limit
  // holds before memory is taken.
  if (length <= 0 || length > std::streamoff(kMaxImageFileBytes)) return false;
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) return false;
  Picture picture;
  if (!DecodePicture(bytes.data(), bytes.size(), picture) || picture.Empty()) return false;
  // Camera changes only from here on, after the picture has decoded, so a bad file keeps the old
  // scene.
  Camera.ChosenPicture = std::move(picture);
  Camera.PicturePath = path;
  Camera.Source = 1;
  return true;
}

// The whole JPEG is built in memory before ReplaceDriveAFile is called, so a compression fault
// never reaches the file.
bool WriteJpegFile(const Picture& picture, int quality, const std::string& path, TextView name) {
  if (picture.Empty()) return false;
  jpeg_compress_struct info;
  JpegFault fault;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  info.err = jpeg_std_error(&fault.Manager);
  fault.Manager.error_exit = JpegFail;
  fault.Manager.output_message = JpegSilent;
  // Made before setjmp, so a jump back does not skip its destructor.
  std::vector<uint8_t> row(size_t(picture.Width) * 3);
  // Set before jpeg_create_compress because that call can already report a fault, which lands here
  // with a nonzero result.
  if (setjmp(fault.Back)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return false;
  }
  jpeg_create_compress(&info);
  // libjpeg allocates this memory and leaves it to the caller, so it is freed by hand after the
  // bytes are copied.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(picture.Width);
  info.image_height = JDIMENSION(picture.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(quality, 0, 10) * 10, TRUE);
  jpeg_start_compress(&info, TRUE);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const uint32_t c = picture.At(x, y);
      row[size_t(x) * 3] = uint8_t(c >> 16);
      row[size_t(x) * 3 + 1] = uint8_t(c >> 8);
      row[size_t(x) * 3 + 2] = uint8_t(c);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const std::string bytes(reinterpret_cast<const char*>(buffer), size_t(size));
  std::free(buffer);
  return ReplaceDriveAFile(path, bytes, name);
}

void ResetCameraForRun() {
  // The box, the chosen picture and the choice of scene belong to the user and last from run to
  // run.
  Camera.Open = false;
  Camera.TestPattern = 0;
  Camera.HasPreviousFrame = false;
  Camera.Registers.clear();
  StatusChanged();
}

void ResetCamera() {
  Camera = CameraState();
  CameraImage.Free();
}
