// The display words of a program: one handler reads each statement's
// arguments through the parse cursor and draws into the drawing target.
#include <charconv>
#include <cmath>

#include "interp/statements/arrays_ops.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/run/long_work.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/values/variables.h"
#include "media/display/blit.h"
#include "media/display/colours.h"
#include "media/display/draw_args.h"
#include "media/display/panel.h"
#include "media/display/raster.h"
#include "media/display/text.h"

int64_t GraphicsForeColour = 0xFFFFFF;
int64_t GraphicsBackColour = 0;

namespace {

// The statements with an array form and the leading arguments that each
// one's documentation ties together: they must be all arrays or all single
// values, while any argument after them (BOX's and RBOX's sizes among them)
// may be either.
struct ArrayShape {
  TextView Word;
  int Tied;
  const char16_t* Names;
};
constexpr ArrayShape kArrayShapes[] = {
    {u"PIXEL", 2, u"x and y"}, {u"LINE", 4, u"x1, y1, x2 and y2"}, {u"BOX", 2, u"x and y"},
    {u"RBOX", 2, u"x and y"},  {u"CIRCLE", 3, u"x, y and r"},      {u"TRIANGLE", 6, u"x1, y1, x2, y2, x3 and y3"},
};

// The word's array form; nullptr for a statement that has none.
const ArrayShape* FindArrayShape(TextView word) {
  for (const ArrayShape& shape : kArrayShapes)
    if (word == shape.Word) return &shape;
  return nullptr;
}

// The drawing words, told apart once per statement run: a loop that draws
// runs its word through here on every pass.
enum class DrawWord { kOther, kBacklight, kColour, kFont, kCls, kPixel, kLine, kBox, kRbox, kCircle, kArc,
                      kTriangle, kPolygon, kText, kBlit };

DrawWord DrawWordOf(TextView word) {
  using namespace std::literals;
  struct Named {
    TextView Word;
    DrawWord Kind;
  };
  static constexpr Named kWords[] = {
      {u"PIXEL"sv, DrawWord::kPixel},   {u"LINE"sv, DrawWord::kLine},       {u"BOX"sv, DrawWord::kBox},
      {u"TEXT"sv, DrawWord::kText},     {u"CIRCLE"sv, DrawWord::kCircle},   {u"CLS"sv, DrawWord::kCls},
      {u"COLOUR"sv, DrawWord::kColour}, {u"COLOR"sv, DrawWord::kColour},    {u"RBOX"sv, DrawWord::kRbox},
      {u"ARC"sv, DrawWord::kArc},       {u"TRIANGLE"sv, DrawWord::kTriangle}, {u"POLYGON"sv, DrawWord::kPolygon},
      {u"BLIT"sv, DrawWord::kBlit},     {u"FONT"sv, DrawWord::kFont},       {u"BACKLIGHT"sv, DrawWord::kBacklight}};
  for (const Named& named : kWords)
    if (word == named.Word) return named.Kind;
  return DrawWord::kOther;
}

// "name()" calls the program's FUNCTION of that name when no array has it.
bool CallsFunction(const Text& name) {
  return FunctionSet.count(name) != 0 && FindVariableScope(name + u"()") < 0;
}

// An argument that is a whole array, "name()" and nothing more up to its
// comma: "RND()*9" and a FUNCTION's "Colour()" are numbers.
bool IsArrayArgument() {
  if (!IsWholeArrayArg()) return false;
  const int saved = ParsePos;
  const Text name = ReadName();
  MatchChar(u'(');
  MatchChar(u')');
  const bool whole = PeekCode() == u',' || AtStatementEnd();
  ParsePos = saved;
  return whole && !CallsFunction(name);
}

// The text of one argument is a whole array, "name()" with blanks around
// its parts at most.
bool IsWholeArrayText(TextView piece) {
  size_t k = 0;
  auto blanks = [&] {
    while (k < piece.size() && (piece[k] == u' ' || piece[k] == u'\t')) ++k;
  };
  blanks();
  if (k == piece.size() || !IsNameStartCode(piece[k])) return false;
  const size_t start = k;
  while (k < piece.size() && IsNameCode(piece[k])) ++k;
  if (k < piece.size() && (piece[k] == u'$' || piece[k] == u'%' || piece[k] == u'!')) ++k;
  const size_t end = k;
  blanks();
  if (k == piece.size() || piece[k] != u'(') return false;
  ++k;
  blanks();
  if (k == piece.size() || piece[k] != u')') return false;
  ++k;
  blanks();
  return k == piece.size() && !CallsFunction(UpperCase(piece.substr(start, end - start)));
}

// Whether any argument from the cursor on is a whole array, looked for along
// the text without evaluating it: a statement of single values costs one
// pass over its text and makes nothing.
bool AnyArrayArgument() {
  const TextView rest = ParsePos <= ParseEnd ? TextView(ParseText).substr(size_t(ParsePos - 1)) : TextView();
  if (!HoldsEmptyBrackets(rest)) return false;
  int depth = 0;
  bool inString = false;
  size_t start = 0;
  for (size_t k = 0; k <= rest.size(); ++k) {
    if (k == rest.size() || (!inString && depth == 0 && rest[k] == u',')) {
      if (IsWholeArrayText(rest.substr(start, k - start))) return true;
      start = k + 1;
      continue;
    }
    if (rest[k] == u'"') inString = !inString;
    else if (!inString && rest[k] == u'(') ++depth;
    else if (!inString && rest[k] == u')') --depth;
  }
  return false;
}

// The drawing target, for a command that has passed the panel guard.
Picture& Target() { return *DrawTargetPicture(); }

void Drawn() { DisplayDirty = true; }

// A colour of CLS and COLOUR: 24 bits of red, green and blue; false, with
// the statement's message, for anything else.
bool IsPanelColour(int64_t colour, const char* statement) {
  if (colour >= 0 && colour <= 0xFFFFFF) return true;
  RaiseError(std::string(statement) + ": the colour must be 0 to &HFFFFFF");
  return false;
}

void ClsCommand(CommandArguments& a) {
  int64_t colour = GraphicsBackColour;
  if (!a.AtEnd()) {
    colour = a.Rounded();
    if (ErrorPending || !IsPanelColour(colour, "CLS")) return;
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  TouchTestMode = false;
  Picture& pic = Target();
  FillBox(pic, 0, 0, pic.Width, pic.Height, RgbToPanelColour(colour));
  Drawn();
}

void PixelCommand(CommandArguments& a) {
  int64_t v[2];
  if (!a.Required(v, 2, u"Use PIXEL x, y [, c]")) return;
  int64_t colour = GraphicsForeColour;
  a.Optional(colour);
  a.ExpectEnd();
  if (ErrorPending) return;
  if (v[0] >= 0 && v[0] < DisplayWidth && v[1] >= 0 && v[1] < DisplayHeight)
    PlotPixel(Target(), v[0], v[1], RgbToPanelColour(colour));
  Drawn();
}

void LineBoxCommand(DrawWord word, CommandArguments& a) {
  int64_t v[4];
  const TextView usage = word == DrawWord::kLine ? u"Use LINE x, y, ..." : word == DrawWord::kBox ? u"Use BOX x, y, ..." : u"Use RBOX x, y, ...";
  if (!a.Required(v, 4, usage)) return;
  bool rbox = word == DrawWord::kRbox;
  int64_t second = rbox ? 10 : 1, colour = GraphicsForeColour, fill = -1;
  if (a.Optional(second) && a.Optional(colour) && word != DrawWord::kLine) a.Optional(fill);
  a.ExpectEnd();
  if (ErrorPending) return;
  Picture& pic = Target();
  if (word == DrawWord::kLine) {
    DrawLine(pic, v[0], v[1], v[2], v[3], second, RgbToPanelColour(colour));
    Drawn();
    return;
  }
  // A negative size counts back from the given corner, which stays inside.
  int64_t x = ClampCoordinate(v[0]), y = ClampCoordinate(v[1]), w = ClampCoordinate(v[2]), h = ClampCoordinate(v[3]);
  if (w < 0) w = -w, x = x - w + 1;
  if (h < 0) h = -h, y = y - h + 1;
  if (w >= 1 && h >= 1) {
    if (rbox) {
      if (fill >= 0) DrawRoundBox(pic, x, y, w, h, second, RgbToPanelColour(fill), true);
      DrawRoundBox(pic, x, y, w, h, second, RgbToPanelColour(colour), false);
    } else {
      if (fill >= 0) FillBox(pic, x, y, w, h, RgbToPanelColour(fill));
      DrawBoxBorder(pic, x, y, w, h, second, RgbToPanelColour(colour));
    }
  }
  Drawn();
}

void CircleCommand(CommandArguments& a) {
  int64_t v[3];
  if (!a.Required(v, 3, u"Use CIRCLE x, y, r [, lw [, a [, c [, fill]]]]")) return;
  int64_t lw = 1, colour = GraphicsForeColour, fill = -1;
  double aspect = 1.0;
  if (a.Optional(lw) && !ErrorPending && a.MatchComma()) {
    char16_t next = a.Peek();
    if (next != u',' && next != 0) aspect = a.Number();
    if (!ErrorPending && a.Optional(colour)) a.Optional(fill);
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  int64_t r = std::min(v[2], kFarAway);
  if (r < 1) return;
  auto across = [aspect](int64_t radius) {
    double rx = double(radius) * aspect;
    if (!(rx > 0)) return int64_t(0);
    return rx >= double(kFarAway) ? kFarAway : RoundHalfEven(rx);
  };
  Picture& pic = Target();
  if (fill >= 0) FillEllipse(pic, v[0], v[1], across(r), r, RgbToPanelColour(fill));
  int64_t rings = std::min(lw, r);
  if (rings >= 1) {
    int64_t inner = r - rings;
    DrawEllipseRing(pic, v[0], v[1], across(r), r, across(inner), inner >= 1 ? inner : -1, RgbToPanelColour(colour));
  }
  Drawn();
}

void ArcCommand(CommandArguments& a) {
  const Text usage = u"Use ARC x, y, r1, [r2], a1, a2 [, c]";
  int64_t v[3];
  if (!a.Required(v, 3, usage) || !a.ExpectComma(usage)) return;
  int64_t r2 = v[2];
  char16_t next = a.Peek();
  if (next != u',') r2 = a.Rounded();
  if (ErrorPending || !a.ExpectComma(usage)) return;
  double a1 = a.Number();
  if (ErrorPending || !a.ExpectComma(usage)) return;
  double a2 = a.Number();
  if (ErrorPending) return;
  int64_t colour = GraphicsForeColour;
  a.Optional(colour);
  a.ExpectEnd();
  if (ErrorPending) return;
  // Turned to count from 3 o'clock; the end comes after the start, a whole
  // turn when they are equal.
  double start = a1 - 90, end = a2 - 90;
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  if (end <= start) end += 360.0 * (std::floor((start - end) / 360.0) + 1);
  double span = end - start;
  if (!(span > 0)) span = 360;
  start = std::fmod(start, 360.0);
  DrawArc(Target(), v[0], v[1], v[2], r2, start, start + span, RgbToPanelColour(colour));
  Drawn();
}

// A polygon of many points is long work: with a meter it checks in with the
// windows as it goes, and a stop leaves what was drawn so far.
void FillAndStroke(const std::vector<PointD>& points, int64_t colour, int64_t fill, WorkMeter* meter = nullptr) {
  Picture& pic = Target();
  if (fill < 0 || FillPolygon(pic, points, RgbToPanelColour(fill), meter))
    StrokePolygon(pic, points, RgbToPanelColour(colour), meter);
  Drawn();
}

void TriangleCommand(CommandArguments& a) {
  int64_t v[6];
  if (!a.Required(v, 6, u"Use TRIANGLE x1, y1, x2, y2, x3, y3 [, c [, fill]]")) return;
  int64_t colour = GraphicsForeColour, fill = -1;
  if (a.Optional(colour)) a.Optional(fill);
  a.ExpectEnd();
  if (ErrorPending) return;
  std::vector<PointD> points;
  for (int i = 0; i < 3; ++i)
    points.push_back({double(ClampCoordinate(v[2 * i])) + 0.5, double(ClampCoordinate(v[2 * i + 1])) + 0.5});
  FillAndStroke(points, colour, fill);
}

// An argument of the array forms: left empty (also when not given), a
// number for every shape, or an array of one entry a shape.
struct Argument {
  bool empty = true, array = false;
  double number = 0;
  std::vector<double> values;
  // Its value for shape j, rounded; `otherwise` when left empty.
  int64_t For(size_t j, int64_t otherwise) const {
    return empty ? otherwise : RoundHalfAway(array ? values[j] : number);
  }
};

// Whether the argument at the cursor is a whole array, "name()" and
// nothing more up to its comma, that no FUNCTION call stands for.
bool IsArrayArgument(CommandArguments& c) {
  const Text* name = nullptr;
  VariableRecord* record = nullptr;
  int scope = -1;
  if (c.PeekWholeArray(name, record, scope)) return !CallsFunction(*name);
  return !c.Kept() && IsArrayArgument();
}

// One argument of the array forms, up to its comma; false after an error.
bool ReadArgument(CommandArguments& c, Argument& a) {
  const char16_t next = c.Peek();
  if (next == u',' || next == 0) return true;
  a.empty = false;
  if (IsArrayArgument(c)) {
    a.array = true;
    return c.NumericArray(a.values) >= 0;
  }
  a.number = c.Number();
  return !ErrorPending;
}

// The polygon counts up to the first 0 (an element the program left
// unused), each checked against the points still left in both arrays, so
// no count a program gives is looped over before it is known to fit.
bool PolygonCounts(const std::vector<double>& counts, size_t points, std::vector<size_t>& out) {
  size_t used = 0;
  for (double value : counts) {
    const int64_t n = RoundHalfAway(value);
    if (n == 0) break;
    if (n < 3) {
      RaiseError("POLYGON needs 3 or more points");
      return false;
    }
    if (uint64_t(n) > points - used) {
      RaiseError(u"POLYGON: the polygons need more points than the " + IntToText(int64_t(points)) +
                 u" the x and y arrays hold");
      return false;
    }
    used += size_t(n);
    out.push_back(size_t(n));
  }
  return true;
}

// POLYGON n%(), x%(), y%() [, c%()] [, fill%()]: one polygon for each count
// in n%(), the points of each following those of the one before in x%() and
// y%() (the boards' documentation, POLYGON).
void PolygonArraysCommand(CommandArguments& a) {
  const Text usage = u"Use POLYGON n%(), xarray%(), yarray%() [, bordercolour%()] [, fillcolour%()]";
  std::vector<double> counts, xs, ys;
  if (a.NumericArray(counts) < 0 || !a.ExpectComma(usage)) return;
  if (a.NumericArray(xs) < 0 || !a.ExpectComma(usage)) return;
  if (a.NumericArray(ys) < 0) return;
  Argument colour, fill;
  if (a.MatchComma() && ReadArgument(a, colour) && a.MatchComma()) ReadArgument(a, fill);
  a.ExpectEnd();
  if (ErrorPending) return;
  std::vector<size_t> sides;
  if (!PolygonCounts(counts, std::min(xs.size(), ys.size()), sides)) return;
  for (const Argument* c : {&colour, &fill})
    if (c->array && c->values.size() < sides.size())
      return RaiseError(u"POLYGON: the colour arrays need " + IntToText(int64_t(sides.size())) +
                        u" or more elements (one a polygon)");
  WorkMeter meter(WindowServingCheck());
  size_t first = 0;
  for (size_t k = 0; k < sides.size() && !ErrorPending; ++k) {
    std::vector<PointD> points;
    for (size_t i = first; i < first + sides[k]; ++i)
      points.push_back({double(ClampCoordinate(RoundHalfAway(xs[i]))) + 0.5,
                        double(ClampCoordinate(RoundHalfAway(ys[i]))) + 0.5});
    first += sides[k];
    FillAndStroke(points, colour.For(k, GraphicsForeColour), fill.For(k, -1), &meter);
  }
}

// POLYGON n, x%(), y%() [, colour [, fill]] and its form of count arrays
// read their arguments through the list kept per place.
void PolygonCommand() {
  const bool countArrays = IsWholeArrayArg();
  CommandArguments a;
  if (countArrays) return PolygonArraysCommand(a);
  const Text usage = u"Use POLYGON n, xarray%(), yarray%() [, bordercolour [, fillcolour]]";
  int64_t n = a.Rounded();
  if (ErrorPending || !a.ExpectComma(usage)) return;
  std::vector<double> xs, ys;
  if (a.NumericArray(xs) < 0 || !a.ExpectComma(usage)) return;
  if (a.NumericArray(ys) < 0) return;
  int64_t colour = GraphicsForeColour, fill = -1;
  if (a.Optional(colour)) a.Optional(fill);
  a.ExpectEnd();
  if (ErrorPending) return;
  if (n < 3) {
    RaiseError("POLYGON needs 3 or more points");
    return;
  }
  // Each point is an element of both arrays: a count past either one's end
  // names points the program never gave.
  const int64_t held = int64_t(std::min(xs.size(), ys.size()));
  if (n > held) {
    RaiseError(u"POLYGON: " + IntToText(n) + u" points are more than the " + IntToText(held) +
               u" the x and y arrays hold");
    return;
  }
  std::vector<PointD> points;
  points.reserve(size_t(n));
  for (int64_t i = 0; i < n; ++i)
    points.push_back({double(ClampCoordinate(RoundHalfAway(xs[size_t(i)]))) + 0.5,
                      double(ClampCoordinate(RoundHalfAway(ys[size_t(i)]))) + 0.5});
  WorkMeter meter(WindowServingCheck());
  FillAndStroke(points, colour, fill, &meter);
}

// LINE GRAPH x(), y() [, colour]: the n - 1 lines joining the n points in
// turn (the boards' documentation, LINE GRAPH), read through the list kept
// per place.
void LineGraphCommand(CommandArguments& a) {
  const Text usage = u"Use LINE GRAPH x(), y() [, colour]";
  std::vector<double> xs, ys;
  if (a.NumericArray(xs) < 0 || !a.ExpectComma(usage)) return;
  if (a.NumericArray(ys) < 0) return;
  int64_t colour = GraphicsForeColour;
  a.Optional(colour);
  a.ExpectEnd();
  if (ErrorPending) return;
  if (xs.size() != ys.size()) return RaiseError("LINE GRAPH: x() and y() must have as many elements");
  Picture& pic = Target();
  const uint32_t c = RgbToPanelColour(colour);
  // A line costs at most the picture's width and height; the arrays may
  // hold millions of points.
  WorkMeter meter(WindowServingCheck());
  const uint64_t lineSteps = uint64_t(pic.Width) + uint64_t(pic.Height) + 1;
  for (size_t i = 1; i < xs.size() && meter.Add(lineSteps); ++i)
    DrawLine(pic, RoundHalfAway(xs[i - 1]), RoundHalfAway(ys[i - 1]), RoundHalfAway(xs[i]), RoundHalfAway(ys[i]), 1, c);
  Drawn();
}

// LINE followed by GRAPH and a whole array (a variable named GRAPH is still
// a coordinate); the cursor is left after GRAPH when it is.
bool IsLineGraph() {
  const int saved = ParsePos;
  if (MatchKeyword(u"GRAPH") && IsWholeArrayArg()) return true;
  ParsePos = saved;
  return false;
}

void BacklightCommand(CommandArguments& a) {
  int64_t level = a.Rounded();
  a.ExpectEnd();
  if (ErrorPending) return;
  if (level < 0 || level > 100) {
    RaiseError("BACKLIGHT: 0 to 100");
    return;
  }
  Backlight = int(level);
  DisplayDirty = true;
}

// COLOUR fore [, back]: a background left out is black (the boards'
// documentation, COLOUR), not the one set before.
void ColourCommand(CommandArguments& a) {
  int64_t fore = a.Rounded();
  if (ErrorPending || !IsPanelColour(fore, "COLOUR")) return;
  int64_t back = 0;
  if (a.MatchComma()) {
    back = a.Rounded();
    if (ErrorPending || !IsPanelColour(back, "COLOUR")) return;
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  GraphicsForeColour = fore;
  GraphicsBackColour = back;
}

// Triangle j of the array form ends the list when all six of its
// coordinates are -1 (the boards' documentation, TRIANGLE).
bool EndsTriangles(const std::vector<Argument>& args, size_t j) {
  if (args.size() < 6) return false;
  for (size_t k = 0; k < 6; ++k)
    if (args[k].For(j, 0) != -1) return false;
  return true;
}

// The tied arguments of an array form are all arrays or all single values.
bool TiedAlike(const ArrayShape& shape, const std::vector<Argument>& args) {
  int arrays = 0;
  for (size_t k = 0; k < args.size() && k < size_t(shape.Tied); ++k) arrays += args[k].array ? 1 : 0;
  if (arrays == 0 || arrays == shape.Tied) return true;
  RaiseError(Text(shape.Word) + u": " + shape.Names + u" must be all arrays or all single values");
  return false;
}

// The drawing words that draw on the target, behind the panel guard.
void DrawOnTarget(DrawWord kind, bool lineGraph, CommandArguments& a) {
  if (DisplayWidth <= 0 || DrawTargetPicture() == nullptr) {
    if (kind != DrawWord::kCls) RaiseError(kNoDisplayMessage);
    return;
  }
  if (lineGraph) return LineGraphCommand(a);
  switch (kind) {
    case DrawWord::kCls: return ClsCommand(a);
    case DrawWord::kPixel: return PixelCommand(a);
    case DrawWord::kLine: case DrawWord::kBox: case DrawWord::kRbox: return LineBoxCommand(kind, a);
    case DrawWord::kCircle: return CircleCommand(a);
    case DrawWord::kArc: return ArcCommand(a);
    case DrawWord::kTriangle: return TriangleCommand(a);
    default: break;
  }
  DisplayDirty = true;
}

// PIXEL, LINE, BOX, RBOX, CIRCLE and TRIANGLE with arrays: one shape per
// element, each drawn as if its statement were written out with that
// element of every array and the single values: the shape's row of numbers
// is read as that statement's arguments.
void ArrayForm(const ArrayShape& shape, DrawWord kind, CommandArguments& c) {
  const Text word(shape.Word);
  constexpr int kMaxArguments = 10;
  std::vector<Argument> args;
  int64_t count = -1;
  do {
    if (int(args.size()) == kMaxArguments) {
      RaiseError(word + u": too many arguments");
      return;
    }
    Argument a;
    if (!ReadArgument(c, a)) return;
    if (a.array) {
      const int64_t n = int64_t(a.values.size());
      if (count < 0) {
        count = n;
      } else if (n < count) {
        RaiseError(word + u": every array needs " + IntToText(count) + u" or more elements (like the first)");
        return;
      }
    }
    args.push_back(std::move(a));
  } while (c.MatchComma());
  c.ExpectEnd();
  if (ErrorPending || !TiedAlike(shape, args)) return;
  if (count <= 0) {
    RaiseError(word + u": the arrays are empty");
    return;
  }
  // Each shape may cover the whole picture, and the arrays may hold
  // millions: the shapes check in with the windows as long work does.
  WorkMeter meter(WindowServingCheck());
  const Picture* target = DrawTargetPicture();
  const uint64_t shapeSteps = target ? uint64_t(target->Pixels.size()) + 1 : 1;
  std::vector<RowArgument> row(args.size());
  for (int64_t j = 0; j < count && !ErrorPending && meter.Add(shapeSteps); ++j) {
    if (kind == DrawWord::kTriangle && EndsTriangles(args, size_t(j))) break;
    for (size_t k = 0; k < args.size(); ++k) {
      row[k].Empty = args[k].empty;
      row[k].Number = args[k].array ? args[k].values[size_t(j)] : args[k].number;
    }
    CommandArguments shapeArguments(row);
    DrawOnTarget(kind, false, shapeArguments);
  }
}

// FONT, POLYGON and BLIT are sent on before the drawing words' argument
// list is looked at: they read their words and arrays their own way.
void OwnTextCommand(DrawWord kind) {
  if (kind == DrawWord::kFont) return FontCommand();
  if (DisplayWidth <= 0 || DrawTargetPicture() == nullptr) return RaiseError(kNoDisplayMessage);
  switch (kind) {
    case DrawWord::kPolygon: return PolygonCommand();
    case DrawWord::kBlit: return BlitCommand();
    default: break;
  }
}

}  // namespace

namespace {

// A drawing word's argument list, read through `a` (LINE GRAPH's arrays
// where `lineGraph`).
void DrawArguments(const Text& word, DrawWord kind, bool lineGraph, CommandArguments& a) {
  if (const ArrayShape* shape = FindArrayShape(word);
      shape != nullptr && !lineGraph && a.MayHoldArrays() && AnyArrayArgument()) {
    ArrayForm(*shape, kind, a);
    return;
  }
  if (kind == DrawWord::kText) {
    if (DisplayWidth <= 0 || DrawTargetPicture() == nullptr) return RaiseError(kNoDisplayMessage);
    return TextCommand(a);
  }
  switch (kind) {
    case DrawWord::kBacklight: return BacklightCommand(a);
    case DrawWord::kColour: return ColourCommand(a);
    default: break;
  }
  DrawOnTarget(kind, lineGraph, a);
}

}  // namespace

void DisplayGraphicsCommand(const Text& word, TextView rest) {
  ParseRestInPlace(rest);
  const DrawWord kind = DrawWordOf(word);
  if (kind == DrawWord::kFont || kind == DrawWord::kPolygon || kind == DrawWord::kBlit) return OwnTextCommand(kind);
  if (kind == DrawWord::kLine) {
    // LINE GRAPH takes arrays of its own: a kept list whose first argument
    // starts with any other word (or none) is a line's, told without
    // reading the text; the text tells GRAPH's.
    const int start = ParsePos;
    {
      CommandArguments a;
      if (a.Kept() && a.LeadingWord() != u"GRAPH") return DrawArguments(word, kind, false, a);
    }
    ParsePos = start;
    const bool lineGraph = IsLineGraph();
    CommandArguments a;
    return DrawArguments(word, kind, lineGraph, a);
  }
  CommandArguments a;
  DrawArguments(word, kind, false, a);
}

void PixelFunction(ValueRecord& result) {
  if (!MatchChar(u'(')) {
    RaiseError("Expected (");
    return;
  }
  int64_t x = ReadRounded();
  if (ErrorPending || !ExpectComma(u"Use PIXEL(x, y)")) return;
  int64_t y = ReadRounded();
  if (ErrorPending) return;
  if (!MatchChar(u')')) {
    RaiseError("Expected )");
    return;
  }
  PixelReadValue(x, y, result);
}

// A point off the picture reads black.
bool PixelReadValue(int64_t x, int64_t y, ValueRecord& result) {
  Picture* pic = DisplayWidth > 0 ? DrawTargetPicture() : nullptr;
  if (pic == nullptr) {
    RaiseError(kNoDisplayMessage);
    return false;
  }
  if (!RequireReadable(u"PIXEL( )", DrawTarget)) return false;
  bool inside = x >= 0 && y >= 0 && x < pic->Width && y < pic->Height;
  MakeNumberValue(result, inside ? double(pic->At(int(x), int(y)) & 0xFFFFFF) : 0.0);
  return true;
}
