// Images, fonts, canvases and drawing onto them.
#include "platform/platform_internal.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPaintEvent>

namespace plat {
namespace detail {

namespace {
// The state of the one drawing in progress. The image is not owned: it lies in the image table or
// in a canvas's buffer, so the drawing has to be stopped before those pixels are replaced or
// freed.
struct Drawing {
  std::unique_ptr<QPainter> painter;
  QImage* image = nullptr;         // the target's pixels
  // Turns null by itself when the widget is destroyed, so StopDrawing does not ask a dead canvas
  // to repaint.
  QPointer<CanvasWidget> canvas;   // set when drawing on a canvas
  // Only compared, not followed: the image or the canvas widget that the drawing was started on.
  const void* target = nullptr;
  QFont font;
  QPainterPath path;
};
Drawing gDraw;

// An unknown font number gives the application's font, so measuring and drawing text work without
// a loaded font.
QFont FontOrDefault(int font) {
  auto it = S().fonts.find(font);
  return it == S().fonts.end() ? QApplication::font() : it->second;
}

// The pointer leads into the table itself, so it must not be used after the image is freed.
QImage* FindImage(int image) {
  auto it = S().images.find(image);
  return it == S().images.end() ? nullptr : &it->second;
}

// Pixel formats with 0xAARRGGBB words, so ImagePixels means the same for all.
QImage Normalised(const QImage& img) {
  if (img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32) return img;
  return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// A painter that could not begin on its image exists but is not active, so both are checked.
bool Drawing_() { return gDraw.painter && gDraw.painter->isActive(); }

void StartOn(QImage* img, CanvasWidget* canvas, const void* target) {
  // Has to come first: it ends the old painter while its image is still there, and it clears the
  // very fields set below.
  StopDrawing();
  gDraw.image = img;
  gDraw.canvas = canvas;
  gDraw.target = target;
  gDraw.painter = std::make_unique<QPainter>(img);
  gDraw.font = QApplication::font();
  gDraw.painter->setFont(gDraw.font);
  gDraw.path = QPainterPath();
}
}  // namespace

void ClearDrawingTarget(const void* target) {
  // A drawing on some other target goes on undisturbed.
  if (gDraw.target == target) StopDrawing();
}

CanvasWidget::CanvasWidget(int id, bool keyboard) : id_(id) {
  setMouseTracking(true);
  // Qt no longer clears the background before painting, so paintEvent has to cover the whole
  // widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(keyboard ? Qt::StrongFocus : Qt::NoFocus);
}

// The buffer follows the canvas's size and the screen's pixel ratio (so
// drawing stays sharp on high-DPI screens; callers draw in device-independent
// pixels); what was drawn stays, new parts are white.
void CanvasWidget::ensureBuffer() {
  qreal dpr = devicePixelRatioF();
  // At least 1 x 1, because an image with no width or height is null and cannot be painted on.
  QSize size(std::max(1, width()), std::max(1, height()));
  // Rounded to the nearest pixel: 101 wide at a ratio of 1.5 is 151.5 and becomes 152.
  QSize pixels(int(size.width() * dpr + 0.5), int(size.height() * dpr + 0.5));
  // Nothing changed, so the buffer stays and a drawing in progress on it is not interrupted.
  if (buffer.size() == pixels && buffer.devicePixelRatio() == dpr) return;
  // The painter must let go before its image is replaced. The caller has to start drawing again
  // after such a change.
  if (gDraw.image == &buffer) StopDrawing();
  QImage grown(pixels, QImage::Format_RGB32);
  grown.setDevicePixelRatio(dpr);
  grown.fill(Qt::white);
  if (!buffer.isNull()) {
    QPainter p(&grown);
    // The old buffer is drawn at its device-independent size, so the picture keeps its apparent
    // size when the ratio changes. What lies outside a smaller canvas is lost.
    p.drawImage(0, 0, buffer);
  }
  buffer = grown;
}

// A canvas not drawn on yet has no buffer and shows white.
void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (buffer.isNull()) {
    p.fillRect(rect(), Qt::white);
    return;
  }
  // The ratio can change without a resize, as when the window moves to another screen. While a
  // drawing is on this buffer it is left alone, since renewing it would end that drawing.
  if (buffer.devicePixelRatio() != devicePixelRatioF() && gDraw.image != &buffer) ensureBuffer();
  p.drawImage(0, 0, buffer);
}

// Only a buffer that holds a drawing follows the size; a canvas not drawn on
// yet gets its buffer at the size it has when it is first drawn on.
void CanvasWidget::resizeEvent(QResizeEvent*) {
  if (!buffer.isNull()) ensureBuffer();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
  PostControl(id_, ControlEventType::MouseMove, int(e->position().x()), int(e->position().y()));
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
  int x = int(e->position().x()), y = int(e->position().y());
  if (e->button() == Qt::LeftButton) PostControl(id_, ControlEventType::LeftButtonDown, x, y);
  else if (e->button() == Qt::RightButton) PostControl(id_, ControlEventType::RightButtonDown, x, y);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
  int x = int(e->position().x()), y = int(e->position().y());
  if (e->button() == Qt::LeftButton) PostControl(id_, ControlEventType::LeftButtonUp, x, y);
  else if (e->button() == Qt::RightButton) PostControl(id_, ControlEventType::RightButtonUp, x, y);
}

// Qt sends this in place of the second press, so a double click posts one LeftButtonDown, not two.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  int x = int(e->position().x()), y = int(e->position().y());
  if (e->button() == Qt::LeftButton) PostControl(id_, ControlEventType::LeftDoubleClick, x, y);
}

void CanvasWidget::enterEvent(QEnterEvent* e) {
  PostControl(id_, ControlEventType::MouseEnter, int(e->position().x()), int(e->position().y()));
}

void CanvasWidget::leaveEvent(QEvent*) {
  // A leave event carries no position, so the one kept in the control's record is posted, or 0, 0
  // without a record.
  ControlRec* rec = FindControl(id_);
  PostControl(id_, ControlEventType::MouseLeave, rec ? rec->mouseX : 0, rec ? rec->mouseY : 0);
}

void CanvasWidget::keyPressEvent(QKeyEvent* e) {
  int code = KeyCodeOf(e->key(), e->modifiers());
  // A key without a code of its own is reported by the first UTF-16 unit of its text, so "é" would
  // give 233.
  if (code == 0 && !e->text().isEmpty()) code = e->text().at(0).unicode();
  ControlRec* rec = FindControl(id_);
  Event ev;
  ev.kind = EventKind::Control;
  ev.control = id_;
  ev.window = rec ? rec->window : -1;
  ev.type = ControlEventType::KeyDown;
  ev.key = code;
  ev.text = U(e->text());
  Post(std::move(ev));
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------------------
// Fonts

namespace {
bool StoreFont(int font, const std::string& name, int size, bool pixels, unsigned style) {
  QFont f(Q(name.empty() ? std::string("Consolas") : name));
  // A size of 0 or less means the default, 13 pixels or 10 points depending on the unit.
  if (pixels) f.setPixelSize(size > 0 ? size : 13);
  else f.setPointSize(size > 0 ? size : 10);
  f.setBold(style & FontBold);
  f.setItalic(style & FontItalic);
  f.setUnderline(style & FontUnderline);
  // Only these names need the face loaded to see whether it is fixed-width;
  // any other font is loaded when first drawn or measured.
  if ((name == "Consolas" || name == "Courier New" || name == "Lucida Console") && !QFontInfo(f).fixedPitch())
    f.setStyleHint(QFont::TypeWriter);
  // A font already under this number is replaced. A drawing that uses it keeps its own copy until
  // DrawingFont is called again.
  S().fonts[font] = f;
  return true;
}
}  // namespace

std::string SystemFixedFontName() {
  // The font database needs a GUI application; without one a generic name is returned and the
  // database is not touched.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return "Monospace";
  return U(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

bool FontFamilyInstalled(const std::string& name) {
  if (name.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  return QFontDatabase::families().contains(Q(name), Qt::CaseInsensitive);
}

// Asking for a family that is not installed costs the toolkit a search of
// the font configuration before it tries the names standing in for it; the
// first installed stand-in is the family it ends on, asked for directly.
std::string InstalledFontFamily(const std::string& name) {
  if (FontFamilyInstalled(name)) return name;
  for (const QString& substitute : QFont::substitutes(Q(name)))
    if (FontFamilyInstalled(U(substitute))) return U(substitute);
  return name;
}

bool LoadFont(int font, const std::string& name, int pointSize, unsigned style) {
  return StoreFont(font, name, pointSize, false, style);
}

bool LoadFontPixels(int font, const std::string& name, int pixelHeight, unsigned style) {
  return StoreFont(font, name, pixelHeight, true, style);
}

void FreeFont(int font) { S().fonts.erase(font); }
bool IsFont(int font) { return S().fonts.count(font) != 0; }

int FontTextWidth(int font, const std::string& text) {
  return QFontMetrics(FontOrDefault(font)).horizontalAdvance(Q(text));
}

// The height is that of a line in this font, whatever the text says.
int FontTextHeight(int font, const std::string&) { return QFontMetrics(FontOrDefault(font)).height(); }

// ---------------------------------------------------------------------------
// Images

bool CreateImage(int image, int width, int height, int rgbBackground, bool alpha) {
  // The limit also bounds the memory: 16384 x 16384 pixels of 4 bytes are 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  QImage img(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (img.isNull()) return false;
  img.fill(ColourOf(uint32_t(rgbBackground)));
  // With alpha, a zero top byte means fully transparent whatever the colour: 0x00FF0000 gives a
  // clear image, not a red one.
  if (alpha && (uint32_t(rgbBackground) >> 24) == 0) img.fill(Qt::transparent);
  // Storing under a number in use replaces the pixels its painter works on, so that drawing ends
  // first. The other functions that store an image do the same.
  if (FindImage(image) && gDraw.image == FindImage(image)) StopDrawing();
  S().images[image] = img;
  return true;
}

bool LoadImageFile(int image, const std::string& path) {
  QImageReader reader(Q(path));
  // Read before anything is changed, so a file that fails leaves the old image and its drawing as
  // they were.
  QImage img = reader.read();
  if (img.isNull()) return false;
  if (gDraw.image == FindImage(image)) StopDrawing();
  S().images[image] = Normalised(img);
  return true;
}

bool CatchImage(int image, const void* data, size_t size) {
  if (!data || size == 0) return false;
  QImage img;
  if (!img.loadFromData(static_cast<const uchar*>(data), int(size))) return false;
  if (gDraw.image == FindImage(image)) StopDrawing();
  S().images[image] = Normalised(img);
  return true;
}

bool SaveImageFile(int image, const std::string& path, ImageFormat format, int quality) {
  QImage* img = FindImage(image);
  if (!img) return false;
  const char* fmt = format == ImageFormat::Bmp ? "BMP" : format == ImageFormat::Jpeg ? "JPEG" : "PNG";
  QImageWriter writer(Q(path), fmt);
  if (format == ImageFormat::Jpeg) writer.setQuality(std::clamp(quality, 0, 100));
  // BMP and JPEG are written from a copy without alpha; the stored image keeps its own.
  QImage out = format == ImageFormat::Png ? *img : img->convertToFormat(QImage::Format_RGB32);
  return writer.write(out);
}

bool CopyImage(int source, int image) {
  QImage* src = FindImage(source);
  if (!src) return false;
  // Copied before the drawing is stopped and the entry replaced, so the source and the destination
  // may be the same number.
  QImage copy = src->copy();
  if (gDraw.image == FindImage(image)) StopDrawing();
  S().images[image] = copy;
  return true;
}

bool GrabImage(int source, int image, int x, int y, int w, int h) {
  QImage* src = FindImage(source);
  if (!src || w <= 0 || h <= 0) return false;
  // The area may reach past the source; Qt fills the outside with zero pixels, transparent with
  // alpha and black without.
  QImage part = src->copy(x, y, w, h);
  if (gDraw.image == FindImage(image)) StopDrawing();
  S().images[image] = part;
  return true;
}

bool ResizeImage(int image, int width, int height, bool smooth) {
  QImage* img = FindImage(image);
  if (!img || width <= 0 || height <= 0) return false;
  if (gDraw.image == img) StopDrawing();
  *img = Normalised(img->scaled(width, height, Qt::IgnoreAspectRatio,
                                smooth ? Qt::SmoothTransformation : Qt::FastTransformation));
  return true;
}

void FreeImage(int image) {
  if (QImage* img = FindImage(image); img && gDraw.image == img) StopDrawing();
  S().images.erase(image);
}

bool IsImage(int image) { return FindImage(image) != nullptr; }

int ImageWidth(int image) {
  QImage* img = FindImage(image);
  return img ? img->width() : 0;
}

int ImageHeight(int image) {
  QImage* img = FindImage(image);
  return img ? img->height() : 0;
}

uint32_t* ImagePixels(int image, int* strideWords) {
  QImage* img = FindImage(image);
  if (!img) return nullptr;
  // Rows are counted in 32-bit words: the pixel at x, y is at y * stride + x. The pointer holds
  // only until the image is replaced, resized or freed.
  if (strideWords) *strideWords = int(img->bytesPerLine() / 4);
  return reinterpret_cast<uint32_t*>(img->bits());
}

// ---------------------------------------------------------------------------
// Drawing

bool StartDrawingImage(int image) {
  QImage* img = FindImage(image);
  if (!img) return false;
  StartOn(img, nullptr, img);
  return Drawing_();
}

bool StartDrawingCanvas(int canvas) {
  auto* c = dynamic_cast<CanvasWidget*>(ControlWidget(canvas));
  if (!c) return false;
  // Must come before StartOn, as it may replace the buffer the painter is going to work on.
  c->ensureBuffer();
  StartOn(&c->buffer, c, c);
  return Drawing_();
}

// Ends the painter before its image is forgotten, then has the canvas show the result. The font is
// kept, so TextWidth and TextHeight still measure with it; the path is not.
void StopDrawing() {
  if (gDraw.painter) gDraw.painter->end();
  gDraw.painter.reset();
  if (gDraw.canvas) gDraw.canvas->update();
  gDraw.canvas = nullptr;
  gDraw.image = nullptr;
  gDraw.target = nullptr;
  gDraw.path = QPainterPath();
}

// In the units callers draw in: a buffer 300 pixels wide at a ratio of 1.5 gives 200.
int DrawingWidth() { return gDraw.image ? int(gDraw.image->deviceIndependentSize().width()) : 0; }
int DrawingHeight() { return gDraw.image ? int(gDraw.image->deviceIndependentSize().height()) : 0; }

void DrawingFont(int font) {
  // Remembered for measuring even when nothing is being drawn, but starting a drawing sets the
  // application's font again, so this has to be called after the start.
  gDraw.font = FontOrDefault(font);
  if (Drawing_()) gDraw.painter->setFont(gDraw.font);
}

void Plot(int x, int y, uint32_t colour) {
  if (!Drawing_()) return;
  gDraw.painter->setRenderHint(QPainter::Antialiasing, false);
  gDraw.painter->fillRect(x, y, 1, 1, ColourOf(colour));
}

uint32_t Point(int x, int y) {
  if (!gDraw.image) return 0;
  qreal dpr = gDraw.image->devicePixelRatio();
  // Here the pixels are read directly, so the ratio is applied by hand: x = 10 at 1.5 is column
  // 15. ScaleCoordinates has no effect on it. Outside the image the result is 0, the same as
  // black.
  int px = int(x * dpr), py = int(y * dpr);
  if (!gDraw.image->valid(px, py)) return 0;
  QRgb p = gDraw.image->pixel(px, py);
  return uint32_t(Rgb(qRed(p), qGreen(p), qBlue(p)));
}

void DrawBox(int x, int y, int w, int h, uint32_t colour, bool filled) {
  if (!Drawing_() || w == 0 || h == 0) return;
  QPainter& p = *gDraw.painter;
  p.setRenderHint(QPainter::Antialiasing, false);
  // With a negative width or height the box extends to the left or upwards instead.
  QRect r = QRect(x, y, w, h).normalized();
  if (filled) {
    p.fillRect(r, ColourOf(colour));
  } else {
    p.setPen(QPen(ColourOf(colour), 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel pen draws one pixel past the rectangle's right and bottom edges. Taking one off
    // makes the outline of a 10 wide box cover 10 pixels, like the filled one.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

void DrawRoundBox(int x, int y, int w, int h, int rx, int ry, uint32_t colour, bool filled) {
  if (!Drawing_()) return;
  QPainter& p = *gDraw.painter;
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(filled ? QPen(Qt::NoPen) : QPen(ColourOf(colour), 1));
  p.setBrush(filled ? QBrush(ColourOf(colour)) : QBrush(Qt::NoBrush));
  p.drawRoundedRect(QRectF(x, y, w, h).adjusted(0, 0, filled ? 0 : -1, filled ? 0 : -1), rx, ry);
}

void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) {
  if (!Drawing_()) return;
  QPainter& p = *gDraw.painter;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(ColourOf(colour), 1));
  p.drawLine(x1, y1, x2, y2);
  // The end point is filled separately so that it is part of the line; a line from a point to
  // itself is a dot.
  p.fillRect(x2, y2, 1, 1, ColourOf(colour));
}

void DrawCircle(int x, int y, int radius, uint32_t colour, bool filled) {
  DrawEllipse(x, y, radius, radius, colour, filled);
}

void DrawEllipse(int x, int y, int rx, int ry, uint32_t colour, bool filled) {
  if (!Drawing_()) return;
  QPainter& p = *gDraw.painter;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(filled ? QPen(Qt::NoPen) : QPen(ColourOf(colour), 1));
  p.setBrush(filled ? QBrush(ColourOf(colour)) : QBrush(Qt::NoBrush));
  p.drawEllipse(QPoint(x, y), rx, ry);
}

int DrawText(int x, int y, const std::string& text, uint32_t front, int64_t back) {
  if (!Drawing_()) return x;
  QPainter& p = *gDraw.painter;
  QFontMetrics fm(gDraw.font);
  QString s = Q(text);
  int w = fm.horizontalAdvance(s);
  // A negative back leaves what is behind the text; the 64-bit type leaves room for that beside
  // every 32-bit colour.
  if (back >= 0) p.fillRect(x, y, w, fm.height(), ColourOf(uint32_t(back)));
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setPen(ColourOf(front));
  // Callers give the top of the text but Qt wants the baseline: y = 20 with an ascent of 12 is
  // drawn at 32.
  p.drawText(x, y + fm.ascent(), s);
  // Where the next piece of text goes, so callers can chain calls.
  return x + w;
}

int TextWidth(const std::string& text) { return QFontMetrics(gDraw.font).horizontalAdvance(Q(text)); }
int TextHeight(const std::string&) { return QFontMetrics(gDraw.font).height(); }

void DrawImage(int image, int x, int y, int w, int h) {
  QImage* img = FindImage(image);
  // An image is not drawn onto itself, as the painter would read the pixels it is changing.
  if (!Drawing_() || !img || img == gDraw.image) return;
  QPainter& p = *gDraw.painter;
  if (w > 0 && h > 0) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(x, y, w, h), *img);
  } else {
    p.drawImage(x, y, *img);
  }
}

void SetClipRect(int x, int y, int w, int h) {
  if (!Drawing_()) return;
  // A negative size removes the clipping, while a size of 0 lets nothing through.
  if (w < 0 || h < 0) gDraw.painter->setClipping(false);
  else gDraw.painter->setClipRect(x, y, w, h);
}

void ScaleCoordinates(double sx, double sy) {
  // Scales multiply: 2 followed by 3 draws at 6 until ResetCoordinates. The screen's pixel ratio
  // is separate and survives the reset.
  if (Drawing_()) gDraw.painter->scale(sx, sy);
}
void ResetCoordinates() {
  if (Drawing_()) gDraw.painter->resetTransform();
}
// The path can be built without a painter, but starting or stopping a drawing empties it, so it
// belongs between the two.
void MovePathCursor(double x, double y) { gDraw.path.moveTo(x, y); }
void AddPathLine(double x, double y) { gDraw.path.lineTo(x, y); }
void AddPathCurve(double x1, double y1, double x2, double y2, double x3, double y3) {
  gDraw.path.cubicTo(x1, y1, x2, y2, x3, y3);
}
void AddPathBox(double x, double y, double w, double h) { gDraw.path.addRect(x, y, w, h); }
void AddPathCircle(double x, double y, double radius) { gDraw.path.addEllipse(QPointF(x, y), radius, radius); }
void AddPathEllipse(double x, double y, double rx, double ry) { gDraw.path.addEllipse(QPointF(x, y), rx, ry); }
void ClosePathSegment() { gDraw.path.closeSubpath(); }

void FillPath(uint32_t colour, bool keep) {
  if (Drawing_()) {
    gDraw.painter->setRenderHint(QPainter::Antialiasing, true);
    // Qt fills by the odd-even rule, so a circle added inside a box leaves a hole.
    gDraw.painter->fillPath(gDraw.path, ColourOf(colour));
  }
  // With keep the same path can be filled and then stroked. Without it the path is emptied even
  // when nothing was drawn.
  if (!keep) gDraw.path = QPainterPath();
}

void StrokePath(double width, uint32_t colour, bool roundEnds, bool keep) {
  if (Drawing_()) {
    gDraw.painter->setRenderHint(QPainter::Antialiasing, true);
    // The pen's width is in the scaled coordinates too, so a width of 2 at a scale of 3 comes out
    // as 6.
    QPen pen(ColourOf(colour), width, Qt::SolidLine, roundEnds ? Qt::RoundCap : Qt::FlatCap,
             roundEnds ? Qt::RoundJoin : Qt::MiterJoin);
    gDraw.painter->strokePath(gDraw.path, pen);
  }
  if (!keep) gDraw.path = QPainterPath();
}

}  // namespace plat
