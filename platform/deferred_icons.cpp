// The toolkit's style with the icons of the menu and tool bars' extension
// buttons (shown only when a bar is too narrow for its entries) read from
// their picture files when first drawn, not when a bar is made: the first
// picture file read makes the toolkit look through its image format
// plug-ins, which the main window's map need not wait for.
#include "platform/platform_internal.h"

#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

namespace plat {
namespace detail {

namespace {

// An icon that is the style's own, fetched the first time it is drawn or
// measured; until then it only says it is not empty.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Real() {
    if (!fetched_) {
      real_ = style_->standardIcon(which_);
      fetched_ = true;
    }
    return real_;
  }

  const QStyle* style_;
  QStyle::StandardPixmap which_;
  QIcon real_;
  bool fetched_ = false;
};

// The application's usual style, its extension button icons deferred.
class DeferredIconStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
      return QIcon(new DeferredIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

void DeferExtensionButtonIcons() {
  QStyle* usual = QStyleFactory::create(QApplication::style()->name());
  if (!usual) return;
  QApplication::setStyle(new DeferredIconStyle(usual));
}

}  // namespace detail
}  // namespace plat
