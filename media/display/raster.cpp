// Shapes on a Picture. Each shape is reduced to horizontal runs of pixels on
// the rows of the picture it touches; a run is cut to the picture before it
// is filled, so work never exceeds the picture's area whatever the sizes.
#include "media/display/raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using Wide = __int128;

// `count` pixels of one colour from `out` on: a long run is filled by
// copying what is filled already, in doubling pieces, as whole memory
// copies (a panel's rows are hundreds of pixels).
void FillPixels(uint32_t* out, size_t count, uint32_t colour) {
  constexpr size_t kStart = 16;
  if (count <= kStart) {
    std::fill(out, out + count, colour);
    return;
  }
  std::fill(out, out + kStart, colour);
  for (size_t done = kStart; done < count;) {
    const size_t piece = std::min(done, count - done);
    std::memcpy(out + done, out, piece * sizeof(uint32_t));
    done += piece;
  }
}

// The row's run [left, right] (inclusive), clipped to the picture.
void FillRun(Picture& pic, int64_t y, int64_t left, int64_t right, uint32_t colour) {
  if (y < 0 || y >= pic.Height) return;
  if (left < 0) left = 0;
  if (right >= pic.Width) right = pic.Width - 1;
  if (left > right) return;
  uint32_t* row = pic.Row(int(y));
  FillPixels(row + left, size_t(right - left + 1), colour);
}

void FillColumn(Picture& pic, int64_t x, int64_t top, int64_t bottom, uint32_t colour) {
  if (x < 0 || x >= pic.Width) return;
  if (top < 0) top = 0;
  if (bottom >= pic.Height) bottom = pic.Height - 1;
  for (int64_t y = top; y <= bottom; ++y) pic.Pixels[size_t(y) * size_t(pic.Width) + size_t(x)] = colour;
}

// num / den rounded to the nearest whole number, halves away from zero.
int64_t RoundDiv(Wide num, Wide den) {
  // Most quotients (a line on the panel) are worked in 64 bits, the same way.
  constexpr Wide kLow = Wide(INT64_MIN) + 1, kHigh = INT64_MAX, kDenLimit = Wide(1) << 40;
  if (num >= kLow && num <= kHigh && den > -kDenLimit && den < kDenLimit) {
    const int64_t n = int64_t(num), d = int64_t(den);
    int64_t q = n / d;
    const int64_t r = n % d;
    const int64_t twice = r < 0 ? -2 * r : 2 * r;
    if (twice >= (d < 0 ? -d : d)) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
  }
  Wide q = num / den, r = num % den;
  Wide twice = r < 0 ? -2 * r : 2 * r;
  if (twice >= (den < 0 ? -den : den)) q += ((num < 0) != (den < 0)) ? -1 : 1;
  return int64_t(q);
}

// Half the width of an ellipse's row dy rows from its centre (-1: the row is
// outside). The half-pixel margin gives round shapes flat tops like the
// classic midpoint circles instead of single-pixel points.
int64_t EllipseHalfWidth(int64_t rx, int64_t ry, int64_t dy) {
  if (dy < 0) dy = -dy;
  if (ry < 0 || dy > ry) return -1;
  double t = double(dy) / (double(ry) + 0.5);
  double h = (double(rx) + 0.5) * std::sqrt(std::max(0.0, 1.0 - t * t));
  return std::min<int64_t>(int64_t(std::floor(h)), rx);
}

// The rows [top, bottom] clipped to the picture.
bool ClipRows(const Picture& pic, int64_t& top, int64_t& bottom) {
  if (top < 0) top = 0;
  if (bottom >= pic.Height) bottom = pic.Height - 1;
  return top <= bottom;
}

struct RoundBoxShape {
  int64_t x, y, w, h, r;
  bool Valid() const { return w >= 1 && h >= 1; }
  // The run of row py; false when the row is outside the shape.
  bool Run(int64_t py, int64_t& left, int64_t& right) const {
    if (!Valid() || py < y || py >= y + h) return false;
    int64_t top = y + r, bottom = y + h - 1 - r;
    int64_t dy = py < top ? top - py : py > bottom ? py - bottom : 0;
    int64_t hw = r == 0 ? 0 : EllipseHalfWidth(r, r, dy);
    left = x + r - hw;
    right = x + w - 1 - r + hw;
    return true;
  }
};

}  // namespace

int64_t ClampCoordinate(int64_t v) { return v < -kFarAway ? -kFarAway : v > kFarAway ? kFarAway : v; }

void PlotPixel(Picture& pic, int64_t x, int64_t y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= pic.Width || y >= pic.Height) return;
  pic.Pixels[size_t(y) * size_t(pic.Width) + size_t(x)] = colour;
}

void FillBox(Picture& pic, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t colour) {
  x = ClampCoordinate(x), y = ClampCoordinate(y), w = ClampCoordinate(w), h = ClampCoordinate(h);
  if (w < 1 || h < 1) return;
  int64_t top = y, bottom = y + h - 1;
  if (!ClipRows(pic, top, bottom)) return;
  // The first row filled, the others copied from it.
  const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(x + w - 1, pic.Width - 1);
  if (left > right) return;
  FillRun(pic, top, left, right, colour);
  const uint32_t* first = pic.Row(int(top)) + left;
  for (int64_t py = top + 1; py <= bottom; ++py)
    std::memcpy(pic.Row(int(py)) + left, first, size_t(right - left + 1) * sizeof(uint32_t));
}

// A wide line is lw one-pixel lines side by side: shifted down for a shallow
// line, right for a steep one. A horizontal or vertical line of positive
// width lies below (right of) the given line, which is its top (left) edge;
// a negative width, and any slanted line, is centred on it with the first
// lw div 2 lines above (left of) it. Along the line's long axis every pixel
// column (row) of the picture is computed directly, so a line that starts
// far outside costs no more than one that starts on it.
void DrawLine(Picture& pic, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t lw, uint32_t colour) {
  if (lw == 0 || pic.Empty()) return;
  x1 = ClampCoordinate(x1), y1 = ClampCoordinate(y1), x2 = ClampCoordinate(x2), y2 = ClampCoordinate(y2);
  const bool centred = lw < 0;
  lw = lw < 0 ? (lw < -kFarAway ? kFarAway : -lw) : std::min(lw, kFarAway);
  int64_t before = -(lw / 2), after = lw - 1 - lw / 2;
  if (!centred && (x1 == x2 || y1 == y2)) before = 0, after = lw - 1;
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const bool steep = (dy < 0 ? -dy : dy) > (dx < 0 ? -dx : dx);
  if (!steep) {
    int64_t from = std::max<int64_t>(std::min(x1, x2), 0), to = std::min<int64_t>(std::max(x1, x2), pic.Width - 1);
    for (int64_t x = from; x <= to; ++x) {
      int64_t y = dx == 0 ? y1 : y1 + RoundDiv(Wide(x - x1) * dy, dx);
      FillColumn(pic, x, y + before, y + after, colour);
    }
  } else {
    int64_t from = std::max<int64_t>(std::min(y1, y2), 0), to = std::min<int64_t>(std::max(y1, y2), pic.Height - 1);
    for (int64_t y = from; y <= to; ++y) {
      int64_t x = x1 + RoundDiv(Wide(y - y1) * dx, dy);
      FillRun(pic, y, x + before, x + after, colour);
    }
  }
}

// The lw nested outlines together cover the box less the inner box that the
// last of them surrounds: filled as that frame, row by row.
void DrawBoxBorder(Picture& pic, int64_t x, int64_t y, int64_t w, int64_t h, int64_t lw, uint32_t colour) {
  x = ClampCoordinate(x), y = ClampCoordinate(y), w = ClampCoordinate(w), h = ClampCoordinate(h);
  if (lw <= 0 || w < 1 || h < 1) return;
  int64_t n = std::min({lw, (w - 1) / 2 + 1, (h - 1) / 2 + 1});
  bool hollow = w - 2 * n >= 1 && h - 2 * n >= 1;
  int64_t top = y, bottom = y + h - 1;
  if (!ClipRows(pic, top, bottom)) return;
  for (int64_t py = top; py <= bottom; ++py) {
    if (hollow && py >= y + n && py < y + h - n) {
      FillRun(pic, py, x, x + n - 1, colour);
      FillRun(pic, py, x + w - n, x + w - 1, colour);
    } else {
      FillRun(pic, py, x, x + w - 1, colour);
    }
  }
}

void DrawRoundBox(Picture& pic, int64_t x, int64_t y, int64_t w, int64_t h, int64_t r, uint32_t colour,
                  bool filled) {
  x = ClampCoordinate(x), y = ClampCoordinate(y), w = ClampCoordinate(w), h = ClampCoordinate(h);
  if (w < 1 || h < 1) return;
  r = std::clamp<int64_t>(r, 0, std::min(w, h) / 2);
  RoundBoxShape outer{x, y, w, h, r};
  RoundBoxShape inner{x + 1, y + 1, w - 2, h - 2, std::max<int64_t>(r - 1, 0)};
  inner.r = std::min(inner.r, std::max<int64_t>(std::min(inner.w, inner.h) / 2, 0));
  int64_t top = y, bottom = y + h - 1;
  if (!ClipRows(pic, top, bottom)) return;
  for (int64_t py = top; py <= bottom; ++py) {
    int64_t l, rt, il, ir;
    if (!outer.Run(py, l, rt)) continue;
    if (filled || !inner.Run(py, il, ir)) {
      FillRun(pic, py, l, rt, colour);
    } else {
      FillRun(pic, py, l, il - 1, colour);
      FillRun(pic, py, ir + 1, rt, colour);
    }
  }
}

void FillEllipse(Picture& pic, int64_t x, int64_t y, int64_t rx, int64_t ry, uint32_t colour) {
  DrawEllipseRing(pic, x, y, rx, ry, 0, -1, colour);
}

void DrawEllipseRing(Picture& pic, int64_t x, int64_t y, int64_t rx, int64_t ry, int64_t rxInner, int64_t ryInner,
                     uint32_t colour) {
  x = ClampCoordinate(x), y = ClampCoordinate(y);
  rx = std::clamp<int64_t>(rx, 0, kFarAway), ry = std::clamp<int64_t>(ry, 0, kFarAway);
  rxInner = std::clamp<int64_t>(rxInner, 0, kFarAway), ryInner = std::min(ryInner, kFarAway);
  int64_t top = y - ry, bottom = y + ry;
  if (!ClipRows(pic, top, bottom)) return;
  // The outer half widths of the row above, this row and the row below,
  // carried from row to row (each is worked out once, not three times).
  // Inside the least of them less one (this row's) the filled ellipse has
  // no edge pixel: every pixel with a neighbour beside, above or below it
  // outside the shape is on the edge. A ring always covers this edge, so a
  // tall ellipse, whose inner radius across can round to its outer one,
  // stays closed.
  int64_t above = EllipseHalfWidth(rx, ry, top - y - 1), here = EllipseHalfWidth(rx, ry, top - y), below = 0;
  for (int64_t py = top; py <= bottom; ++py, above = here, here = below) {
    below = EllipseHalfWidth(rx, ry, py - y + 1);
    const int64_t outer = here;
    if (outer < 0) continue;
    int64_t inner = ryInner < 0 ? -1 : EllipseHalfWidth(rxInner, ryInner, py - y);
    inner = std::min({inner, here - 1, above, below});
    if (inner < 0) {
      FillRun(pic, py, x - outer, x + outer, colour);
    } else {
      FillRun(pic, py, x - outer, x - inner - 1, colour);
      FillRun(pic, py, x + inner + 1, x + outer, colour);
    }
  }
}

// Even-odd filling: on each row the edges are crossed at the row's centre
// line, and the pixels whose centres lie between the first and the second
// crossing, the third and the fourth and so on are filled.
bool FillPolygon(Picture& pic, const std::vector<PointD>& points, uint32_t colour, WorkMeter* meter) {
  if (points.size() < 3 || pic.Empty()) return true;
  double minY = points[0].y, maxY = points[0].y;
  for (const PointD& p : points) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  int64_t top = int64_t(std::floor(std::max(minY, -1.0))), bottom = int64_t(std::ceil(std::min(maxY, double(pic.Height))));
  if (!ClipRows(pic, top, bottom)) return true;
  std::vector<double> crossings;
  for (int64_t py = top; py <= bottom; ++py) {
    // Each edge is tested, and the crossings sorted, on every row.
    if (meter && !meter->Add(points.size() + crossings.size() * uint64_t(std::bit_width(crossings.size()))))
      return false;
    double yc = double(py) + 0.5;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const PointD& a = points[i];
      const PointD& b = points[(i + 1) % points.size()];
      if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y))
        crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      double from = std::clamp(std::ceil(crossings[k] - 0.5), -1.0, double(pic.Width));
      double to = std::clamp(std::ceil(crossings[k + 1] - 0.5) - 1, -1.0, double(pic.Width));
      FillRun(pic, py, int64_t(from), int64_t(to), colour);
    }
  }
  return true;
}

bool StrokePolygon(Picture& pic, const std::vector<PointD>& points, uint32_t colour, WorkMeter* meter) {
  // A line costs at most the pixels of its clipped part: about a width and a height.
  const uint64_t lineSteps = uint64_t(std::max(pic.Width, 0)) + uint64_t(std::max(pic.Height, 0)) + 1;
  for (size_t i = 0; i < points.size(); ++i) {
    if (meter && !meter->Add(lineSteps)) return false;
    const PointD& a = points[i];
    const PointD& b = points[(i + 1) % points.size()];
    DrawLine(pic, int64_t(std::floor(a.x)), int64_t(std::floor(a.y)), int64_t(std::floor(b.x)),
             int64_t(std::floor(b.y)), 1, colour);
  }
  return true;
}

// Each pixel of the arc's square that lies on the picture is tested: its
// distance from the centre against the radii and its angle against the span.
void DrawArc(Picture& pic, int64_t x, int64_t y, int64_t r1, int64_t r2, double start, double end,
             uint32_t colour) {
  x = ClampCoordinate(x), y = ClampCoordinate(y);
  r1 = std::clamp<int64_t>(r1, 0, kFarAway), r2 = std::clamp<int64_t>(r2, 0, kFarAway);
  if (r2 < r1) std::swap(r1, r2);
  double inner = r1 == r2 ? double(r1) - 0.5 : double(r1) - 0.5, outer = double(r2) + 0.5;
  double span = end - start;
  bool whole = !(span < 360.0);
  int64_t top = y - r2 - 1, bottom = y + r2 + 1;
  if (!ClipRows(pic, top, bottom)) return;
  int64_t left = std::max<int64_t>(x - r2 - 1, 0), right = std::min<int64_t>(x + r2 + 1, pic.Width - 1);
  const double kDegrees = 180.0 / 3.14159265358979323846;
  for (int64_t py = top; py <= bottom; ++py) {
    double ddy = double(py - y);
    for (int64_t px = left; px <= right; ++px) {
      double ddx = double(px - x);
      double d = std::sqrt(ddx * ddx + ddy * ddy);
      if (d < inner || d >= outer) continue;
      if (!whole) {
        double rel = std::fmod(std::atan2(ddy, ddx) * kDegrees - start, 360.0);
        if (rel < 0) rel += 360.0;
        if (rel > span) continue;
      }
      pic.Pixels[size_t(py) * size_t(pic.Width) + size_t(px)] = colour;
    }
  }
}
