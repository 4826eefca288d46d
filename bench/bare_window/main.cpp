// The least a Qt Widgets application does to show a window: the yardstick
// the application's own start-up is measured against (bench_gui_startup
// starts both under the same X server, one after the other).
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.show();
  return app.exec();
}
