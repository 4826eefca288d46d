// Colours a program makes: RGB( ) from numbers or a colour name, and the
// sixteen-colour palette that small colour numbers stand for in some places.
#include "media/display/colours.h"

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

bool ColourByName(TextView name, int64_t& colour) {
  TextView table(ColourNameTable);
  Text probe = u"|" + UpperCase(name) + u"=";
  size_t at = table.find(probe);
  if (name.empty() || at == TextView::npos) return false;
  colour = HexDigits(table.substr(at + probe.size(), 6));
  return true;
}

int64_t Palette16ToRgb(int64_t c) {
  if (c < 0 || c > 15) return c;
  return HexDigits(TextView(Palette16).substr(size_t(c) * 7, 6));
}

// RGB(name) is told from RGB(r, g, b) by looking ahead: a name directly
// followed by ")" that the table knows. Anything else goes back to just after
// "(" and is read as numbers, so RGB(myvar) fails at the missing comma.
void RgbFunction(ValueRecord& result) {
  if (!MatchChar(u'(')) {
    RaiseError("Expected (");
    return;
  }
  int afterBracket = ParsePos;
  SkipSpaces();
  Text name;
  while (ParsePos <= ParseEnd && IsNameCode(ParseText[ParsePos - 1])) name += UpperChar(ParseText[ParsePos++ - 1]);
  int64_t named = 0;
  if (!name.empty() && MatchChar(u')') && ColourByName(name, named)) {
    MakeNumberValue(result, double(named));
    return;
  }
  ParsePos = afterBracket;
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
  // Only the low eight bits of each part count: RGB(256, 0, 0) is black.
  int64_t value = (RoundHalfEven(red) & 255) * 65536 + (RoundHalfEven(green) & 255) * 256 + (RoundHalfEven(blue) & 255);
  MakeNumberValue(result, double(value));
}
