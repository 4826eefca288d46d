// Colours a program makes: RGB( ) from numbers or a colour name, and the
// sixteen-colour palette that small colour numbers stand for in some places.
#include "media/display/colours.h"

#include <vector>

#include "interp/expressions/eval.h"
#include "interp/program/parse.h"

const char16_t* const ColourNameTable =
    u"|WHITE=FFFFFF|YELLOW=FFFF00|LILAC=FF80FF|BROWN=FF8000|FUCHSIA=FF40FF|RUST=FF4000|MAGENTA=FF00FF"
    u"|RED=FF0000|CYAN=00FFFF|GREEN=00FF00|CERULEAN=0080FF|MIDGREEN=008000|COBALT=0040FF|MYRTLE=004000"
    u"|BLUE=0000FF|BLACK=000000|GRAY=808080|GREY=808080|LIGHTGRAY=C0C0C0|LIGHTGREY=C0C0C0|ORANGE=FFA500"
    u"|PINK=FFA0AB|GOLD=FFD700|SALMON=FA8072|BEIGE=F5F5DC|";

const char16_t* const Palette16 =
    u"000000,0000FF,004000,0040FF,008000,0080FF,00FF00,00FFFF,"
    u"FF0000,FF00FF,FF4000,FF40FF,FF8000,FF80FF,FFFF00,FFFFFF";

namespace {
int64_t HexDigits(TextView digits) {
  int64_t n = 0;
  for (char16_t c : digits) {
    int v = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : 0;
    n = n * 16 + v;
  }
  return n;
}
}  // namespace

namespace {
struct NamedColour {
  TextView Name;
  int64_t Colour;
};

// The table's names and colours, split once: a program may name a colour
// in every pass of a loop.
const std::vector<NamedColour>& NamedColours() {
  static const std::vector<NamedColour> colours = [] {
    std::vector<NamedColour> list;
    const TextView table(ColourNameTable);
    for (size_t bar = 0; bar + 1 < table.size();) {
      const size_t equals = table.find(u'=', bar);
      const size_t next = table.find(u'|', equals);
      list.push_back({table.substr(bar + 1, equals - bar - 1), HexDigits(table.substr(equals + 1, next - equals - 1))});
      bar = next;
    }
    return list;
  }();
  return colours;
}
}  // namespace

bool ColourByName(TextView name, int64_t& colour) {
  for (const NamedColour& entry : NamedColours()) {
    if (entry.Name.size() != name.size()) continue;
    size_t k = 0;
    while (k < name.size() && UpperChar(name[k]) == entry.Name[k]) ++k;
    if (k == name.size()) {
      colour = entry.Colour;
      return true;
    }
  }
  return false;
}

int64_t Palette16ToRgb(int64_t c) {
  if (c < 0 || c > 15) return c;
  return HexDigits(TextView(Palette16).substr(size_t(c) * 7, 6));
}

// RGB(name) is told from RGB(r, g, b) by looking ahead: a name directly
// followed by ")" that the table knows. Anything else goes back to just after
// "(" and is read as numbers, so RGB(myvar) fails at the missing comma.
bool RgbNameArgument(int64_t& colour) {
  const int afterBracket = ParsePos;
  SkipSpaces();
  const int start = ParsePos;
  while (ParsePos <= ParseEnd && IsNameCode(ParseText[ParsePos - 1])) ++ParsePos;
  const TextView name = TextView(ParseText).substr(size_t(start - 1), size_t(ParsePos - start));
  if (!name.empty() && MatchChar(u')') && ColourByName(name, colour)) return true;
  ParsePos = afterBracket;
  return false;
}

void RgbFunction(ValueRecord& result) {
  if (!MatchChar(u'(')) {
    RaiseError("Expected (");
    return;
  }
  int64_t named = 0;
  if (RgbNameArgument(named)) {
    MakeNumberValue(result, double(named));
    return;
  }
  double red = EvalNumber();
  if (ErrorPending) return;
  if (!MatchChar(u',')) {
    RaiseError("Use RGB(red, green, blue) or RGB(colourname), e.g. RGB(RED)");
    return;
  }
  double green = EvalNumber();
  if (ErrorPending) return;
  if (!MatchChar(u',')) {
    RaiseError("Use RGB(red, green, blue)");
    return;
  }
  double blue = EvalNumber();
  if (ErrorPending) return;
  if (!MatchChar(u')')) {
    RaiseError("Expected )");
    return;
  }
  MakeNumberValue(result, double(RgbOfParts(red, green, blue)));
}

// Only the low eight bits of each part count: RGB(256, 0, 0) is black.
int64_t RgbOfParts(double red, double green, double blue) {
  return (RoundHalfEven(red) & 255) * 65536 + (RoundHalfEven(green) & 255) * 256 + (RoundHalfEven(blue) & 255);
}
