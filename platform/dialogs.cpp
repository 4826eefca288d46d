// The clipboard, the standard dialogs and the file manager.
#include "platform/file_requesters.h"
#include "platform/platform_internal.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>
#include <QUrl>

namespace plat {
using namespace detail;

namespace {
// "Text files (*.txt)|*.txt|All files (*.*)|*.*" -> Qt's filter list. Qt
// reads a filter's patterns from the brackets of its text, so the brackets
// are made from the patterns. "*.*" means every file: it becomes "*", as a
// save dialog would otherwise take its "*" for the extension of the name it
// proposes (a.bas became a.*).
QStringList FilterList(const std::string& pattern) {
  QStringList parts = Q(pattern).split('|');
  QStringList filters;
  // Parts are taken in pairs, so the example above gives four parts and two filters, "Text files
  // (*.txt)" and "All files (*)". A last description without patterns has no partner and is
  // dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i].trimmed();
    // Brackets at the end of the description are cut off, as the patterns are put back in new ones
    // below. Text that starts with its last opening bracket is kept, since cutting it would leave
    // no description.
    if (int open = desc.lastIndexOf('('); open > 0 && desc.endsWith(')')) desc = desc.left(open).trimmed();
    QStringList globs;
    for (const QString& glob : parts[i + 1].split(';', Qt::SkipEmptyParts))
      globs << (glob.trimmed() == "*.*" ? QString("*") : glob.trimmed());
    filters << desc + " (" + globs.join(' ') + ")";
  }
  return filters;
}

// Null when none of the application's windows is active; the dialog then opens without a parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }

// A file dialog that opens large enough for its list: the names and the
// Size, Type and Date columns whole (the toolkit's own first size cuts
// them), within the screen. The paths chosen; none when it was cancelled.
QStringList RunFileDialog(const std::string& title, const std::string& startPath, const QStringList& filters,
                          const QString& selected, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
  QFileDialog dialog(DialogParent(), Q(title), Q(startPath), filters.join(";;"));
  dialog.setAcceptMode(accept);
  dialog.setFileMode(mode);
  if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
  // The filter is found by its text, so callers pass an entry of the same list and not the raw
  // pattern.
  if (!selected.isEmpty()) dialog.selectNameFilter(selected);
  QSize size(900, 540);
  // At most nine tenths of the free screen: with 800 x 600 available, 900 x 540 becomes 720 x 540.
  if (QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  dialog.resize(size.expandedTo(dialog.sizeHint()));
  if (auto* view = dialog.findChild<QTreeView*>()) {
    QHeaderView* header = view->header();
    // The last column would otherwise take the spare width too; here the names in column 0 get
    // what the others leave.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

// A cancelled dialog thus reaches the callers as an empty string.
QString FirstOf(const QStringList& paths) { return paths.isEmpty() ? QString() : paths.first(); }
}  // namespace

void SetClipboardText(const std::string& text) {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(text));
}

std::string GetClipboardText() {
  QClipboard* c = QGuiApplication::clipboard();
  return c ? U(c->text()) : std::string();
}

std::string OpenFileRequester(const std::string& title, const std::string& startPath, const std::string& pattern,
                              int patternIndex) {
  QStringList filters = FilterList(pattern);
  // Counted from 0; an index outside the list selects nothing, and the dialog starts on its own
  // first choice.
  QString selected = patternIndex >= 0 && patternIndex < filters.size() ? filters[patternIndex] : QString();
  return U(FirstOf(RunFileDialog(title, startPath, filters, selected, QFileDialog::AcceptOpen, QFileDialog::ExistingFile)));
}

std::vector<std::string> OpenFilesRequester(const std::string& title, const std::string& startPath,
                                            const std::string& pattern) {
  QStringList filters = FilterList(pattern);
  QString selected = filters.isEmpty() ? QString() : filters[0];
  std::vector<std::string> paths;
  for (const QString& path :
       RunFileDialog(title, startPath, filters, selected, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles))
    paths.push_back(U(path));
  return paths;
}

std::string SaveFileRequester(const std::string& title, const std::string& startPath, const std::string& pattern,
                              int patternIndex) {
  QStringList filters = FilterList(pattern);
  QString selected = patternIndex >= 0 && patternIndex < filters.size() ? filters[patternIndex] : QString();
  // AnyFile lets the user type a name that does not exist yet, which ExistingFile would refuse.
  return U(FirstOf(RunFileDialog(title, startPath, filters, selected, QFileDialog::AcceptSave, QFileDialog::AnyFile)));
}

std::string PathRequester(const std::string& title, const std::string& startPath) {
  return U(FirstOf(RunFileDialog(title, startPath, {}, {}, QFileDialog::AcceptOpen, QFileDialog::Directory)));
}

int ColourRequester(int startRgb) {
  // The top byte is cleared first, so a start value of -1 opens the dialog on 0xFFFFFF.
  QColor c = QColorDialog::getColor(ColourOf(uint32_t(startRgb) & 0xFFFFFF), DialogParent());
  // The dialog gives an invalid colour when cancelled; -1 cannot be mistaken for black, which is
  // 0.
  return c.isValid() ? RgbOf(c) : -1;
}

// The three references are both the starting choice and the result. They are written only after
// the user accepts, so a cancelled dialog leaves them as they were.
bool FontRequester(std::string& name, int& pointSize, unsigned& style) {
  QFont start(Q(name));
  if (pointSize > 0) start.setPointSize(pointSize);
  start.setBold(style & FontBold);
  start.setItalic(style & FontItalic);
  bool ok = false;
  QFont f = QFontDialog::getFont(&ok, start, DialogParent());
  if (!ok) return false;
  name = U(f.family());
  // A font sized in pixels reports -1 points; the caller's size is kept then.
  pointSize = f.pointSize() > 0 ? f.pointSize() : pointSize;
  style = (f.bold() ? FontBold : 0u) | (f.italic() ? FontItalic : 0u) | (f.underline() ? FontUnderline : 0u);
  return true;
}

std::string InputRequester(const std::string& title, const std::string& prompt, const std::string& defaultText) {
  bool ok = false;
  QString s = QInputDialog::getText(DialogParent(), Q(title), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
  // Cancelling and accepting an empty line give the same empty result, so a caller cannot tell
  // them apart.
  return ok ? U(s) : std::string();
}

int SystemMessageBox(const std::string& title, const std::string& text, int flags) {
  QMessageBox box(DialogParent());
  box.setWindowTitle(Q(title));
  QString t = Q(text);
  t.replace("\r\n", "\n");
  box.setText(t);
  // The flags hold two fields: bits 4 to 6 choose the icon and the low three bits the buttons. 52
  // is 48 + 4, a warning with Yes and No. Other icon values show none, and other button values
  // show OK.
  int icon = flags & 0x70;
  box.setIcon(icon == 16 ? QMessageBox::Critical : icon == 48 ? QMessageBox::Warning
                : icon == 64 ? QMessageBox::Information : QMessageBox::NoIcon);
  int buttons = flags & 7;
  if (buttons == 3) box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  else if (buttons == 4) box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  else box.setStandardButtons(QMessageBox::Ok);
  switch (box.exec()) {
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    case QMessageBox::Cancel: return 2;
    // OK ends here with 1. For the two question boxes an unexpected result counts as Cancel or No,
    // so it is not taken for consent.
    default: return buttons == 3 ? 2 : buttons == 4 ? 7 : 1;
  }
}

bool ShowFolder(const std::string& path) {
  // The result tells whether the desktop took the request, not whether a window has appeared.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
}

}  // namespace plat
