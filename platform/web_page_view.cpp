#include "platform/web_page_view.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QWidget>

#include "interp/run/modules.h"
#include "platform/platform_internal.h"

// The toolkit's hook for the graphics context every other context shares.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace plat {

namespace {
using Factory = WebPageView* (*)(QWidget* container, WebPageHooks* hooks);
constexpr const char* kWebViewModuleFile = "libvantrel_webview.so";

// The engine draws through a graphics context shared with the windows'.
// Asked for before the application exists, the toolkit would make that
// context at start-up and so load the GL driver on every start; it is made
// here instead, just before the engine's module is loaded.
void ShareGraphicsContexts() {
  if (!QOpenGLContext::globalShareContext()) {
    auto* context = new QOpenGLContext(qApp);
    context->create();
    qt_gl_set_global_share_context(context);
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

Factory LoadFactory() {
  if (!ModuleLoaded(kWebViewModuleFile)) ShareGraphicsContexts();
  std::string error;
  return reinterpret_cast<Factory>(LoadModuleEntry(kWebViewModuleFile, "VantrelCreateWebPageView", error));
}
}  // namespace

bool WebEngineLoaded() { return ModuleLoaded(kWebViewModuleFile); }

WebPageView* OpenWebPageView(int container, WebPageHooks hooks) {
  QWidget* parent = detail::ControlWidget(container);
  if (!parent) return nullptr;
  Factory make = LoadFactory();
  if (!make) return nullptr;
  return make(parent, &hooks);
}

}  // namespace plat
