// Shapes drawn into a Picture, clipped to it. Every loop runs over the part of
// the shape that lies on the picture, so no size a program gives (a radius of
// a million, a line width of a billion) costs more than the picture's area;
// only a polygon's work grows with its number of points.
// Colours are panel pixels (RgbToPanelColour already applied).
#pragma once
#include <cstdint>
#include <vector>

#include "interp/run/long_work.h"
#include "media/display/panel.h"

// Coordinates beyond this are pulled in to it: far outside any picture, and
// small enough that differences and products stay inside 128-bit arithmetic.
constexpr int64_t kFarAway = int64_t(1) << 60;
int64_t ClampCoordinate(int64_t v);

void PlotPixel(Picture& pic, int64_t x, int64_t y, uint32_t colour);
void FillBox(Picture& pic, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t colour);
// |lw| one-pixel lines side by side, both ends drawn (see DrawLine's comment).
void DrawLine(Picture& pic, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t lw, uint32_t colour);
// The border of lw nested one-pixel outlines growing inwards.
void DrawBoxBorder(Picture& pic, int64_t x, int64_t y, int64_t w, int64_t h, int64_t lw, uint32_t colour);
void DrawRoundBox(Picture& pic, int64_t x, int64_t y, int64_t w, int64_t h, int64_t r, uint32_t colour,
                  bool filled);
// An ellipse centred on (x, y) with horizontal radius rx and vertical radius
// ry; filled, or an outline growing inwards to the ellipse of the inner radii
// given (rxInner, ryInner; ryInner < 0 fills it all). The outline always
// holds every edge pixel of the filled ellipse, so it is closed at any
// aspect and a fill drawn first never shows outside it.
void FillEllipse(Picture& pic, int64_t x, int64_t y, int64_t rx, int64_t ry, uint32_t colour);
void DrawEllipseRing(Picture& pic, int64_t x, int64_t y, int64_t rx, int64_t ry, int64_t rxInner, int64_t ryInner,
                     uint32_t colour);
// A closed polygon through points taken at the pixel centres, filled by the
// even-odd rule. Its work grows with the points times the rows, beyond the
// picture's area: given a meter, both count their work in it and stop (false)
// once its check-in says so (see interp/run/long_work.h).
struct PointD {
  double x, y;
};
bool FillPolygon(Picture& pic, const std::vector<PointD>& points, uint32_t colour, WorkMeter* meter = nullptr);
// The outline of the same polygon: one-pixel lines between the points.
bool StrokePolygon(Picture& pic, const std::vector<PointD>& points, uint32_t colour, WorkMeter* meter = nullptr);
// An arc clockwise from start to end degrees (0 = 3 o'clock, end > start):
// a one-pixel line of radius r1 when r1 == r2, else the ring between them.
void DrawArc(Picture& pic, int64_t x, int64_t y, int64_t r1, int64_t r2, double start, double end,
             uint32_t colour);
