// Controls by number. Setters block the widgets' signals, and only signals
// the user's actions raise are listened to, so the program's own changes
// never come back as events.
#include "platform/platform_internal.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <Qsci/qsciscintillabase.h>

namespace plat {
namespace detail {

namespace {

// Focus changes of every control reach the queue (the command box reacts to
// getting and losing the focus).
class FocusWatcher : public QObject {
 public:
  // The parent passed in AddControl is the watched control itself, so the watcher is deleted with
  // it and needs no owner of its own.
  explicit FocusWatcher(int id, QObject* parent) : QObject(parent), id_(id) {}
  // Returns false in every case: the watcher only reports, and the widget still has to handle the
  // focus change itself.
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() == QEvent::FocusIn) PostControl(id_, ControlEventType::Focus);
    else if (ev->type() == QEvent::FocusOut) PostControl(id_, ControlEventType::LostFocus);
    return false;
  }

 private:
  int id_;
};

// The field of an editable combo box suggests the first of its list's
// entries that begins with what was typed (in any case): the rest of the
// entry shows selected after the typing. Only Right, End or Tab takes it;
// until then the field's text, as the program reads it, is what was typed,
// so Enter never acts on a suggestion. Any other key or a click drops it.
class TypingSuggestion : public QObject {
 public:
  // Being a child of the box has two uses: Qt deletes the suggestion with it, and Of() finds it by
  // looking through the children. The box must already be editable, because the field is read once
  // here and kept.
  explicit TypingSuggestion(QComboBox* combo) : QObject(combo), combo_(combo), edit_(combo->lineEdit()) {
    // The keys reach the box, which hands them to its field.
    combo_->installEventFilter(this);
    edit_->installEventFilter(this);
    // textEdited comes from the user's editing and not from setText, so neither a text set by the
    // program nor one put in by SetText below can start another suggestion.
    QObject::connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) { Edited(text); });
    // A click or a selection of the user's own ends the suggestion.
    QObject::connect(edit_, &QLineEdit::cursorPositionChanged, this, [this] {
      // Putting a suggestion in moves the cursor too. settingText_ masks those moves, and the
      // selection test lets a move pass that leaves exactly the suggested tail selected.
      if (!settingText_ && !SuggestionSelected()) Drop();
    });
  }

  // The suggestion shown, if any, and what was typed before it.
  bool Shown() const { return shown_; }
  // Holds the last typing that was given a suggestion. Take and Drop leave it as it was, so it
  // means something only while Shown() is true.
  const QString& Typed() const { return typed_; }
  // The field's text was set by the program: nothing is suggested.
  void Forget() {
    // SetControlText has to call this after it sets the field's text: with shown_ left on,
    // GetControlText would go on returning the old typing instead of the new text.
    shown_ = false;
    typed_.clear();
    // The next edit is measured against the new text: after the program sets "ab", typing c gives
    // length 3 against 2 and counts as growth.
    editedLength_ = edit_->text().size();
  }

  // Gives null for a widget that is no combo box and for a box made without ComboEditable, so
  // callers need no separate check of the kind.
  static TypingSuggestion* Of(QWidget* w) {
    auto* combo = dynamic_cast<QComboBox*>(w);
    if (!combo) return nullptr;
    for (QObject* child : combo->children())
      if (auto* s = dynamic_cast<TypingSuggestion*>(child)) return s;
    return nullptr;
  }

  // The filter sits on the box and on its field, so one key may pass here twice. Take and Drop
  // both clear shown_, which makes the second pass return at the first test.
  bool eventFilter(QObject*, QEvent* ev) override {
    if (!shown_) return false;
    // A field that loses the focus keeps the typing alone; a suggestion left standing would look
    // like text the user had entered.
    if (ev->type() == QEvent::FocusOut) {
      Drop();
      return false;
    }
    if (ev->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(ev);
    // A key with Shift, Ctrl or Alt does not take the suggestion. Shift+Right, for example, has no
    // text of its own, so it drops the suggestion further down and then selects within what was
    // typed.
    const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (plain && (key->key() == Qt::Key_Right || key->key() == Qt::Key_End || key->key() == Qt::Key_Tab)) {
      // Returning true after this eats the key: Tab does not go on to move the focus to the next
      // control, and Right does not move the cursor a second time.
      Take();
      return true;
    }
    // Typing goes over the selected suggestion, and Backspace or Delete
    // takes it away, as the field does with any selection; other keys
    // (Left, Home, ...) act on what was typed.
    if (key->text().isEmpty() || key->text().at(0) < QChar(32)) {
      if (key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete) Drop();
    }
    return false;
  }

 private:
  // A text grown at its end by the user's typing gets a suggestion; a text
  // made shorter (Backspace over a suggestion too) does not.
  void Edited(const QString& text) {
    // The edit has already replaced or removed the selected tail in the field, so there is nothing
    // to restore here, just the flag to clear.
    shown_ = false;
    // With "ab" typed and "abcdef" shown, editedLength_ is 2. Typing c over the tail gives "abc",
    // 3 against 2, and a new search; Backspace removes the tail and leaves "ab", 2 against 2, and
    // no suggestion. Text inserted in the middle fails the cursor test.
    const bool grew = text.size() > editedLength_ && edit_->cursorPosition() == text.size();
    // Recorded before a suggestion is added, so it is the length of the typing and not of the
    // completed text; the comparison above depends on that.
    editedLength_ = text.size();
    if (!grew) return;
    for (int i = 0; i < combo_->count(); ++i) {
      const QString entry = combo_->itemText(i);
      // An entry no longer than the typing has nothing to add, so one that matches it completely
      // is passed over and a longer one further down may still be offered.
      if (entry.size() <= text.size() || !entry.startsWith(text, Qt::CaseInsensitive)) continue;
      typed_ = text;
      // The user's own letters stay as typed and just the rest comes from the list: "ope" with the
      // entry "Open file" shows "open file", and the six characters from position 3 on are
      // selected.
      SetText(text + entry.mid(text.size()));
      // Selecting moves the cursor and signals it. settingText_ is still true from SetText at this
      // point and may be cleared only afterwards, or the suggestion would be dropped as soon as it
      // appeared.
      edit_->setSelection(text.size(), entry.size() - text.size());
      settingText_ = false;
      shown_ = true;
      return;
    }
  }
  // The selection has to start where the typing ends and reach the end of the text. A shorter or
  // shifted one was made by the user and ends the suggestion.
  bool SuggestionSelected() const {
    return edit_->selectionStart() == typed_.size() &&
           edit_->selectedText().size() == edit_->text().size() - typed_.size();
  }
  // Leaves settingText_ true on return. The signals are blocked just for setText, while the
  // caller's next cursor or selection change does signal; the caller clears the flag after that.
  void SetText(const QString& text) {
    settingText_ = true;
    QSignalBlocker block(edit_);
    edit_->setText(text);
  }
  // The suggestion becomes text, the cursor after it.
  void Take() {
    // Moving the cursor to the end removes the selection and leaves the text as it is. No
    // textEdited follows, so taking a suggestion posts no Change event.
    shown_ = false;
    settingText_ = true;
    edit_->setCursorPosition(edit_->text().size());
    settingText_ = false;
    // The whole text now counts as typed, so the next letter at its end can bring a longer entry.
    editedLength_ = edit_->text().size();
  }
  // Only what was typed stays.
  void Drop() {
    // Focus loss, keys and cursor moves can all lead here for the same suggestion; after the first
    // call the others must not put the old typing back over newer text.
    if (!shown_) return;
    shown_ = false;
    SetText(typed_);
    edit_->setCursorPosition(typed_.size());
    settingText_ = false;
    editedLength_ = typed_.size();
  }

  QComboBox* combo_;
  QLineEdit* edit_;
  QString typed_;
  // Length of the text without its suggestion, as it was after the last edit, Take, Drop or
  // Forget. Edited compares with it to tell growing from shrinking.
  int editedLength_ = 0;
  // True from the moment a suggested tail is in the field until it is taken, dropped, typed over
  // or replaced by the program.
  bool shown_ = false;
  // True while the class itself changes the text, cursor or selection, so that the
  // cursorPositionChanged handler does not take these for the user's doing.
  bool settingText_ = false;
};

// A list cell whose text is cut, by its column or by the list's edge (a
// column widened to its text may reach past it), shows the whole text as
// its tip; elsewhere the list's own tip (if any) shows as usual.
class CutCellTips : public QObject {
 public:
  // The filter has to be installed on the list's viewport, as CreateListView does: the help
  // position is then in viewport coordinates, which is what indexAt expects.
  explicit CutCellTips(QTreeWidget* list) : QObject(list), list_(list) {}
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(ev);
    const QModelIndex index = list_->indexAt(help->pos());
    if (!index.isValid()) return false;
    // The part of the cell that can be seen. In a view 200 pixels wide, a first column of 300
    // leaves 200, so a text needing 250 gets a tip although its column is wide enough.
    const QRect cell = list_->visualRect(index).intersected(list_->viewport()->rect());
    // Returning false hands the event on, so a tip set with SetControlToolTip still appears over
    // cells that are not cut and over empty space.
    if (list_->sizeHintForIndex(index).width() <= cell.width()) return false;
    // Passing the cell's rectangle makes Qt hide the tip once the pointer leaves the cell, so the
    // next cell can show its own.
    QToolTip::showText(help->globalPos(), index.data().toString(), list_->viewport(), cell);
    return true;
  }

 private:
  QTreeWidget* list_;
};

// Reports presses in the widget's own coordinates. The picture is pinned to the top left corner,
// so positions count from the picture's corner however large the widget is.
class ImageViewWidget : public QLabel {
 public:
  explicit ImageViewWidget(int id) : id_(id) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) PostControl(id_, ControlEventType::LeftClick, int(e->position().x()), int(e->position().y()));
    else if (e->button() == Qt::RightButton) PostControl(id_, ControlEventType::RightClick, int(e->position().x()), int(e->position().y()));
  }
  // Qt sends a double click in place of the second press, so two quick clicks arrive as one
  // LeftClick followed by one LeftDoubleClick.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) PostControl(id_, ControlEventType::LeftDoubleClick, int(e->position().x()), int(e->position().y()));
  }

 private:
  int id_;
};

// A multi-line editor that can show a terminal's block cursor at a line and
// column of its own, apart from the caret: a read-only log never shows its
// caret, and the caret follows the user's selection, not the program.
class MarkedTextEdit : public QPlainTextEdit {
 public:
  // line < 0 takes the marker away.
  void SetMarker(int line, int column) {
    // A program may set the same place again and again; without this test each call would paint
    // the viewport anew.
    if (line == line_ && column == column_) return;
    line_ = line;
    column_ = column;
    viewport()->update();
  }
  // Scrolling copies the viewport's pixels, the drawn cell among them: with a
  // cell on show (or just taken away) the whole viewport is painted again,
  // so no copy of the cell stays behind at its old place.
  void scrollContentsBy(int dx, int dy) override {
    QPlainTextEdit::scrollContentsBy(dx, dy);
    if (line_ >= 0 || drawn_) viewport()->update();
  }
  // Fills in the stored position even when no marker is set; the result says whether it counts.
  bool Marker(int& line, int& column) const {
    line = line_;
    column = column_;
    return line_ >= 0;
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPlainTextEdit::paintEvent(e);
    // Cleared before the early returns, so it stays false when the marker is off or out of view
    // and scrolling then needs no full repaint.
    drawn_ = false;
    if (line_ < 0) return;
    const QRect cell = MarkerCell();
    if (cell.isEmpty() || !viewport()->rect().intersects(cell)) return;
    drawn_ = true;
    QPainter p(viewport());
    // The cell is drawn over the finished text in reversed colours: the text colour as the ground,
    // and the character painted again in the background colour, since the fill has just covered
    // it.
    p.fillRect(cell, palette().color(QPalette::Text));
    const QChar under = CharacterAt(line_, column_);
    if (!under.isNull() && !under.isSpace()) {
      p.setPen(palette().color(QPalette::Base));
      p.setFont(font());
      p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, QString(under));
    }
  }

 private:
  // A block's length counts its closing separator. A line "abc" has length 4, so columns 0 to 2
  // give a character and column 3 gives a null one, for which the cell stays a plain block.
  QChar CharacterAt(int line, int column) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid() || column >= block.length() - 1) return {};
    return block.text().at(column);
  }
  // The marker's cell in viewport coordinates: over the character at the
  // column, or past the end of the line (or below the last line) by whole
  // character widths, as a terminal's screen has every cell.
  QRect MarkerCell() const {
    const QFontMetrics fm(font());
    // Cells past the text are counted in widths of one letter, which lines up with the text in a
    // fixed-width font. The lower bound of 1 keeps the cell from being empty.
    const int width = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
    QTextBlock block = document()->findBlockByNumber(line_);
    int below = 0;
    if (!block.isValid()) {
      block = document()->lastBlock();
      below = line_ - block.blockNumber();
    }
    QTextCursor c(block);
    int extra = column_;
    if (below == 0) {
      // Columns past the end are added as whole cells: for "abc" and column 5 the cursor stops at
      // 3 and extra is 2, so the cell starts two widths after the text.
      const int length = block.length() - 1;
      c.setPosition(block.position() + std::min(column_, length));
      extra = std::max(0, column_ - length);
    } else {
      // In a wrapped last line the end of the block lies on its lowest row, so this cursor gives
      // the right height to count down from; the left edge is taken from the start of the block.
      c.movePosition(QTextCursor::EndOfBlock);
    }
    const QRect at = cursorRect(c);
    const int height = std::max(1, fm.height());
    const int x = below == 0 ? at.left() + extra * width : cursorRect(QTextCursor(block)).left() + column_ * width;
    const int y = at.top() + below * fm.lineSpacing();
    return {x, y, width, height};
  }

  // -1 stands for no marker. SetTextMarker turns every negative line into -1 and keeps the column
  // from going below 0.
  int line_ = -1;
  int column_ = 0;
  // The last paint drew the cell.
  bool drawn_ = false;
};

// The Scintilla control: notifications go straight to the wrapper; mouse
// and context-menu messages are offered to the wrapper's mouse handler first.
class SciWidget : public QsciScintillaBase {
 public:
  explicit SciWidget(int id) : id_(id) {}
  // Not owned: the control's record holds the wrapper. CreateScintilla sets this once the record
  // exists and Detach clears it before the wrapper dies, while the widget may live on, so handlers
  // must test it before use.
  ScintillaView* view = nullptr;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override {
    SciMouse m;
    m.kind = SciMouse::ContextMenu;
    // Tells the wrapper that the menu was asked for with a key, in which case the position does
    // not come from a click.
    m.byKeyboard = e->reason() == QContextMenuEvent::Keyboard;
    QPoint p = viewport()->mapFromGlobal(e->globalPos());
    m.x = p.x();
    m.y = p.y();
    // True from the wrapper means it has dealt with the request, and Scintilla's own menu must not
    // open as well.
    if (view && view->Mouse(m)) return;
    QsciScintillaBase::contextMenuEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!Offer(SciMouse::Move, e)) QsciScintillaBase::mouseMoveEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Other buttons never reach Offer, because the first test already decides; they go straight to
    // Scintilla. A left press goes there only when the wrapper declines it.
    if (e->button() != Qt::LeftButton || !Offer(SciMouse::LeftDown, e)) QsciScintillaBase::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !Offer(SciMouse::LeftUp, e)) QsciScintillaBase::mouseReleaseEvent(e);
  }
  // Files dropped on the editor count as dropped on its window, all in one event.
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (TakesFiles(e->mimeData())) e->acceptProposedAction();
    else QsciScintillaBase::dragEnterEvent(e);
  }
  // Qt asks again while the pointer moves, so files accepted on entering must be accepted here
  // too, or Scintilla's own rule would decide over the text.
  void dragMoveEvent(QDragMoveEvent* e) override {
    if (TakesFiles(e->mimeData())) e->acceptProposedAction();
    else QsciScintillaBase::dragMoveEvent(e);
  }
  void dropEvent(QDropEvent* e) override {
    if (!TakesFiles(e->mimeData())) {
      QsciScintillaBase::dropEvent(e);
      return;
    }
    // TakesFiles has found at least one local file and a PlatWindow, so the list cannot be empty
    // and the cast to PlatWindow below holds. Web addresses dropped along with the files are left
    // out.
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls())
      if (url.isLocalFile()) paths << url.toLocalFile();
    e->acceptProposedAction();
    Event ev;
    ev.kind = EventKind::FilesDropped;
    ev.window = static_cast<PlatWindow*>(window())->id();
    // One path to a line, in the order of the drop; whoever handles the event splits the text at
    // the line feeds.
    ev.text = U(paths.join('\n'));
    Post(std::move(ev));
  }
  void focusOutEvent(QFocusEvent* e) override {
    SciMouse m;
    m.kind = SciMouse::CaptureLost;
    // The answer is ignored: losing the focus cannot be refused, and Scintilla has to learn of it
    // in any case.
    if (view) view->Mouse(m);
    QsciScintillaBase::focusOutEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (view) {
      SciKey k;
      const QString text = e->text();
      // True for a key that would insert a character: "a" counts, while Enter (a control code),
      // Delete (0x7F) and Ctrl+A do not. The wrapper is told before Scintilla acts and cannot hold
      // the key back.
      k.typesText = !text.isEmpty() && text[0] >= QChar(' ') && text[0] != QChar(0x7F) &&
                    !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
      view->Key(k);
    }
    QsciScintillaBase::keyPressEvent(e);
  }
  // Text copied, cut or dragged out leaves with the desktop's LF line ends,
  // not the editor's CR LF (a paste is given the editor's again).
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override {
    QByteArray lf = text;
    // Just the CR LF pairs change; a lone CR or LF in the text goes out as it is.
    lf.replace("\r\n", "\n");
    return QsciScintillaBase::toMimeData(lf, rectangular);
  }

 private:
  // One local file among the addresses is enough. With drops switched off for the window, or with
  // nothing but web links, the drag is left to Scintilla's own handling.
  bool TakesFiles(const QMimeData* data) const {
    auto* pw = dynamic_cast<PlatWindow*>(window());
    if (!pw || !pw->dropEnabled || !data->hasUrls()) return false;
    for (const QUrl& url : data->urls())
      if (url.isLocalFile()) return true;
    return false;
  }
  // The result says whether the wrapper took the event. Without a wrapper it is false, so
  // Scintilla goes on handling the mouse after the control has been detached.
  bool Offer(SciMouse::Kind kind, QMouseEvent* e) {
    if (!view) return false;
    SciMouse m;
    m.kind = kind;
    m.x = int(e->position().x());
    m.y = int(e->position().y());
    return view->Mouse(m);
  }
  int id_;
};

// The pairs have to go first: replacing lone CRs before them would turn each CR LF into two line
// breaks. "a\r\nb\rc" becomes "a\nb\nc".
QString NormaliseLineEnds(const std::string& text) {
  QString s = Q(text);
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

// Line feeds separate the cells. In a list of two columns "a\nb\nc" fills a and b and drops c;
// with too few parts the remaining cells stay empty. The caller owns the row until it is inserted.
QTreeWidgetItem* MakeRow(QTreeWidget* tw, const std::string& text) {
  auto* item = new QTreeWidgetItem();
  QStringList cols = Q(text).split('\n');
  for (int c = 0; c < cols.size() && c < std::max(1, tw->columnCount()); ++c) item->setText(c, cols[c]);
  return item;
}

// kKeep stands for leaving the current value, which lets ResizeControl change one side without
// asking for the others first.
int Position(int v, int cur) { return v == kKeep ? cur : v; }

// Name of the Qt property that carries the ListFitColumns flag on the widget itself. On a list
// where it was never set, reading it gives false.
constexpr const char* kFitColumns = "vantrelFitColumns";

// A list made with ListFitColumns widens a column whose header or cell text
// it would otherwise cut; it never narrows one.
void FitListColumn(QTreeWidget* t, int column, int row = -1) {
  if (!t->property(kFitColumns).toBool() || column < 0 || column >= t->columnCount()) return;
  // The header counts in every call and a cell only when a row is given. A column of 50 with a
  // header needing 60 and a cell needing 80 becomes 80, and a later cell needing 40 leaves it
  // there.
  int wanted = t->header()->sectionSizeHint(column);
  if (row >= 0) wanted = std::max(wanted, t->sizeHintForIndex(t->model()->index(row, column)).width());
  if (wanted > t->columnWidth(column)) t->setColumnWidth(column, wanted);
}

// The row must already be in the list, since its size hints are read through the model.
void FitListRow(QTreeWidget* t, int row) {
  for (int c = 0; c < t->columnCount(); ++c) FitListColumn(t, c, row);
}

// Null stands both for an unknown number and for a control of another class, so one test covers
// both. A base class matches too: QPlainTextEdit finds the MarkedTextEdit that CreateTextEditor
// makes.
template <typename T>
T* As(int id) {
  return dynamic_cast<T*>(ControlWidget(id));
}

}  // namespace

// A record whose widget is gone counts as not found. A lookup can build deferred windows one after
// another until the number turns up or no more are made, so even a plain query may create widgets.
// The pointer must not be used after the control is freed.
ControlRec* FindControl(int id) {
  auto& c = S().controls;
  auto it = c.find(id);
  // A control not found may stand in a window that waits to be made.
  while ((it == c.end() || !it->second.widget) && MakeNextDeferredWindow()) it = c.find(id);
  if (it == c.end() || !it->second.widget) return nullptr;
  return &it->second;
}

QWidget* ControlWidget(int id) {
  ControlRec* rec = FindControl(id);
  return rec ? rec->widget.data() : nullptr;
}

// Takes over the widget in every case: it is deleted when no control list is open, and otherwise
// belongs to its Qt parent. After false the caller must not touch it again.
bool AddControl(int id, ControlKind kind, QWidget* w, int x, int y, int wd, int ht) {
  State& s = S();
  if (!s.listParent) {
    delete w;
    return false;
  }
  // A number in use is taken over by the new control. If the open list lies inside the old one,
  // FreeControl first moves listParent out of it, so this has to happen before the new widget gets
  // its parent.
  if (s.controls.count(id)) FreeControl(id);
  w->setParent(s.listParent);
  w->setGeometry(x, y, wd, ht);
  ControlRec rec;
  rec.kind = kind;
  rec.widget = w;
  rec.window = s.listWindow;
  s.controls[id] = std::move(rec);
  s.controlOfWidget[w] = id;
  // Clears the bookkeeping when Qt deletes a widget along with its parent. FreeControl deletes
  // late, so by then the number may belong to a newer control; the comparison keeps that record.
  // The widget's address serves as a key here and is not followed.
  QObject::connect(w, &QObject::destroyed, [id, w] {
    State& st = S();
    st.controlOfWidget.erase(w);
    auto it = st.controls.find(id);
    if (it != st.controls.end() && (it->second.widget == nullptr || it->second.widget == w)) st.controls.erase(it);
  });
  auto* watcher = new FocusWatcher(id, w);
  w->installEventFilter(watcher);
  // The field of an editable box is a widget of its own and can get the focus events in place of
  // the box, so it is watched under the same number.
  if (auto* combo = dynamic_cast<QComboBox*>(w); combo && combo->lineEdit()) combo->lineEdit()->installEventFilter(watcher);
  // Frames are decoration: keep them under the controls placed over them.
  if (kind == ControlKind::Frame) w->lower();
  // Qt does not show a child added to a window that is already visible unless it is told to.
  w->show();
  if (PlatWindow* pw = WindowWidget(s.listWindow)) pw->layoutClient();
  return true;
}

void FreeAllControlsOf(int window) {
  // The numbers are collected first because FreeControl erases from the map that is being walked.
  // A control that went along with its container is no longer found, and its own call returns at
  // once.
  std::vector<int> ids;
  for (auto& [id, rec] : S().controls)
    if (rec.window == window) ids.push_back(id);
  for (int id : ids) FreeControl(id);
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------------------
// Control lists

void UseWindowControls(int window) {
  State& s = S();
  PlatWindow* w = WindowWidget(window);
  // Forgets lists left open in another window, so a later CloseControlList cannot lead back there.
  // For an unknown window listParent becomes null, and AddControl then refuses every control.
  s.listStack.clear();
  s.listParent = w ? w->client() : nullptr;
  s.listWindow = w ? window : -1;
}

// Controls made from here on become children of the container, with positions counted from its
// corner, until CloseControlList. An unknown container pushes nothing, so it must not be matched
// by a close, which would end the surrounding list.
void OpenControlList(int container) {
  State& s = S();
  ControlRec* rec = FindControl(container);
  if (!rec) return;
  s.listStack.emplace_back(s.listParent, s.listWindow);
  s.listParent = rec->widget;
  s.listWindow = rec->window;
}

// Also ends the list that AddPanelTab opens for a new page. With no list open it does nothing.
void CloseControlList() {
  State& s = S();
  if (s.listStack.empty()) return;
  s.listParent = s.listStack.back().first;
  s.listWindow = s.listStack.back().second;
  s.listStack.pop_back();
}

// ---------------------------------------------------------------------------
// Making controls

bool CreateButton(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  auto* b = new QPushButton(Q(text));
  if (flags & ButtonToggle) b->setCheckable(true);
  if (flags & ButtonDefault) b->setDefault(true);
  // With auto-default on, Qt would let a button in a dialog answer Enter merely because it has the
  // focus; just the one made with ButtonDefault should.
  b->setAutoDefault(false);
  // clicked comes after a toggle button has changed, so its new state can be read when the event
  // is handled. setChecked does not send it.
  QObject::connect(b, &QPushButton::clicked, [id] { PostControl(id, ControlEventType::Change); });
  return AddControl(id, ControlKind::Button, b, x, y, w, h);
}

bool CreateText(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  auto* l = new QLabel(NormaliseLineEnds(text));
  // Without this Qt guesses the format, and a text that looks like HTML would be rendered instead
  // of shown as written.
  l->setTextFormat(Qt::PlainText);
  // Like a plain static text: top-aligned, long lines wrapped at word breaks.
  Qt::Alignment a = Qt::AlignTop;
  if (flags & TextCentre) a |= Qt::AlignHCenter;
  else if (flags & TextRight) a |= Qt::AlignRight;
  else a |= Qt::AlignLeft;
  l->setAlignment(a);
  l->setWordWrap(true);
  if (flags & TextBorder) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return AddControl(id, ControlKind::Text, l, x, y, w, h);
}

bool CreateStringField(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  auto* e = new QLineEdit(Q(text));
  if (flags & FieldReadOnly) e->setReadOnly(true);
  if (flags & FieldPassword) e->setEchoMode(QLineEdit::Password);
  // The star lets the field be empty as well. The validator limits what the user types, not what
  // SetControlText puts in, and it is deleted with the field that owns it.
  if (flags & FieldNumeric) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
  QObject::connect(e, &QLineEdit::textEdited, [id] { PostControl(id, ControlEventType::Change); });
  return AddControl(id, ControlKind::StringField, e, x, y, w, h);
}

bool CreateCheckBox(int id, int x, int y, int w, int h, const std::string& text, unsigned flags) {
  auto* c = new QCheckBox(Q(text));
  QObject::connect(c, &QCheckBox::clicked, [id] { PostControl(id, ControlEventType::Change); });
  return AddControl(id, ControlKind::CheckBox, c, x, y, w, h);
}

bool CreateComboBox(int id, int x, int y, int w, int h, unsigned flags) {
  auto* c = new QComboBox();
  if (flags & ComboEditable) {
    // Has to come first: the field that the connection and TypingSuggestion use does not exist
    // before the box is editable.
    c->setEditable(true);
    // Enter would otherwise add the typed text to the list as a new entry; the entries are the
    // program's to set.
    c->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, [id] { PostControl(id, ControlEventType::Change); });
    // Qt's own completer would put its completion into the text Enter reads.
    c->setCompleter(nullptr);
    new TypingSuggestion(c);
  }
  // activated comes with the user's choice, also when the same entry is chosen again; a new index
  // set by the program does not raise it.
  QObject::connect(c, &QComboBox::activated, [id] { PostControl(id, ControlEventType::Change); });
  return AddControl(id, ControlKind::ComboBox, c, x, y, w, h);
}

bool CreateListView(int id, int x, int y, int w, int h, const std::string& firstTitle, int firstWidth,
                    unsigned flags) {
  auto* t = new QTreeWidget();
  t->setRootIsDecorated(false);
  // Lets Qt measure one row and use its height for all of them, which keeps long lists quick.
  t->setUniformRowHeights(true);
  t->setItemsExpandable(false);
  t->setAllColumnsShowFocus(flags & ListFullRowSelect);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode((flags & ListMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
  t->setColumnCount(1);
  t->setHeaderLabels({Q(firstTitle)});
  // A stretched last column would follow the list's width and ignore the one it was given.
  t->header()->setStretchLastSection(false);
  t->setColumnWidth(0, firstWidth);
  // Must be set before FitListColumn is called, which reads it and does nothing without it.
  t->setProperty(kFitColumns, bool(flags & ListFitColumns));
  FitListColumn(t, 0);
  // Tip events inside a scrolling view go to its viewport, not to the list itself.
  t->viewport()->installEventFilter(new CutCellTips(t));
  t->setContextMenuPolicy(Qt::CustomContextMenu);
  // This one also comes when the program changes the selection, so the functions that select,
  // insert or remove rows have to block the list's signals.
  QObject::connect(t, &QTreeWidget::itemSelectionChanged, [id] { PostControl(id, ControlEventType::Change); });
  QObject::connect(t, &QTreeWidget::itemClicked, [id] { PostControl(id, ControlEventType::LeftClick); });
  QObject::connect(t, &QTreeWidget::itemDoubleClicked, [id] { PostControl(id, ControlEventType::LeftDoubleClick); });
  QObject::connect(t, &QTreeWidget::customContextMenuRequested, [id](const QPoint& p) {
    PostControl(id, ControlEventType::RightClick, p.x(), p.y());
  });
  return AddControl(id, ControlKind::ListView, t, x, y, w, h);
}

void AddListColumn(int id, int column, const std::string& title, int width) {
  auto* t = As<QTreeWidget>(id);
  if (!t) return;
  QSignalBlocker b(t);
  QStringList labels;
  for (int c = 0; c < t->columnCount(); ++c) labels << t->headerItem()->text(c);
  // A position out of range means after the last column.
  if (column < 0 || column > labels.size()) column = int(labels.size());
  // Raising the column count adds the new column at the end, so titles and widths are collected,
  // extended in the middle and written back. A (100) and C (50) with B (70) added at 1 give 100,
  // 70, 50. Texts of rows already there keep their column numbers.
  std::vector<int> widths;
  for (int c = 0; c < t->columnCount(); ++c) widths.push_back(t->columnWidth(c));
  labels.insert(column, Q(title));
  widths.insert(widths.begin() + column, width);
  t->setColumnCount(int(labels.size()));
  t->setHeaderLabels(labels);
  for (int c = 0; c < int(widths.size()); ++c) t->setColumnWidth(c, widths[size_t(c)]);
  // After the widths are written back, since the loop above would undo any widening.
  FitListColumn(t, column);
}

// The width is taken as given, even in a list that fits its columns; the next text put into the
// column may widen it again.
void SetListColumnWidth(int id, int column, int width) {
  if (auto* t = As<QTreeWidget>(id)) t->setColumnWidth(column, width);
}

int CountListColumns(int id) {
  auto* t = As<QTreeWidget>(id);
  return t ? t->columnCount() : 0;
}

bool CreateTrackBar(int id, int x, int y, int w, int h, int minimum, int maximum, unsigned flags) {
  auto* s = new QSlider((flags & TrackBarVertical) ? Qt::Vertical : Qt::Horizontal);
  s->setRange(minimum, maximum);
  s->setValue(minimum);
  // valueChanged comes for changes of any origin. The range and first value are set before
  // connecting, so making the bar posts nothing, and later setters must block the signals.
  QObject::connect(s, &QSlider::valueChanged, [id] { PostControl(id, ControlEventType::Change); });
  return AddControl(id, ControlKind::TrackBar, s, x, y, w, h);
}

bool CreateTextEditor(int id, int x, int y, int w, int h, unsigned flags) {
  auto* e = new MarkedTextEdit();
  // The marker functions work only on this class, so each editor is made as one, whether or not it
  // ever shows a marker.
  e->setReadOnly(flags & FieldReadOnly);
  // A read-only editor is a log the program fills: an undo history there
  // would only keep every dropped line in memory.
  if (flags & FieldReadOnly) e->document()->setUndoRedoEnabled(false);
  e->setLineWrapMode((flags & EditorWordWrap) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  // Comes for every change of the text, whoever made it. The functions below that write to the
  // editor therefore block both the widget and its document.
  QObject::connect(e, &QPlainTextEdit::textChanged, [id] { PostControl(id, ControlEventType::Change); });
  return AddControl(id, ControlKind::TextEditor, e, x, y, w, h);
}

// The canvas's picture buffer is made when it is first drawn on: until then
// it shows white, as a fresh buffer would, and a canvas of a window that is
// never opened costs no picture.
bool CreateCanvas(int id, int x, int y, int w, int h, unsigned flags) {
  auto* c = new CanvasWidget(id, flags & CanvasKeyboard);
  return AddControl(id, ControlKind::Canvas, c, x, y, w, h);
}

bool CreateImageView(int id, int x, int y, int w, int h, int image) {
  auto* v = new ImageViewWidget(id);
  // SetControlImage finds the view by its number, so the control has to be registered before it
  // gets its picture.
  if (!AddControl(id, ControlKind::ImageView, v, x, y, w, h)) return false;
  SetControlImage(id, image);
  return true;
}

bool CreateContainer(int id, int x, int y, int w, int h, unsigned flags) {
  auto* f = new QFrame();
  if (flags & ContainerBorder) f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  return AddControl(id, ControlKind::Container, f, x, y, w, h);
}

bool CreateFrame(int id, int x, int y, int w, int h, const std::string& title) {
  auto* g = new QGroupBox(Q(title));
  // Mouse events pass through the frame to the widget beneath it, as if it were not there.
  g->setAttribute(Qt::WA_TransparentForMouseEvents);
  return AddControl(id, ControlKind::Frame, g, x, y, w, h);
}

bool CreateSplitter(int id, int x, int y, int w, int h, int first, int second, unsigned flags) {
  QWidget* a = ControlWidget(first);
  QWidget* b = ControlWidget(second);
  // Both sides must exist already and be two different controls, since each is moved into the
  // splitter.
  if (!a || !b || a == b) return false;
  // The flag describes the dividing bar, Qt the direction in which the sides follow each other: an
  // upright bar has its sides next to each other, which Qt calls horizontal.
  auto* sp = new QSplitter((flags & SplitterVertical) ? Qt::Horizontal : Qt::Vertical);
  sp->setChildrenCollapsible(true);
  sp->setOpaqueResize(true);
  // Registered before the sides are moved in. If it is refused, the splitter is deleted and both
  // controls are still where they were.
  if (!AddControl(id, ControlKind::Splitter, sp, x, y, w, h)) return false;
  sp->addWidget(a);
  sp->addWidget(b);
  sp->setStretchFactor(0, 1);
  sp->setStretchFactor(1, 1);
  // Qt hides a widget when it gets a new parent, so both sides are shown again.
  a->show();
  b->show();
  // Half and half until the caller sets a position.
  int total = ((flags & SplitterVertical) ? w : h) - sp->handleWidth();
  // The second side gets the odd pixel: a total of 401 is split into 200 and 201.
  sp->setSizes({total / 2, total - total / 2});
  return true;
}

bool CreatePanel(int id, int x, int y, int w, int h) {
  auto* t = new QTabWidget();
  // Comes from clicks on the tabs, so a page chosen by SetControlState posts nothing.
  QObject::connect(t->tabBar(), &QTabBar::tabBarClicked, [id] { PostControl(id, ControlEventType::Change); });
  return AddControl(id, ControlKind::Panel, t, x, y, w, h);
}

// Besides adding the page this opens it as the current control list: controls made next land on it
// until CloseControlList is called. The page has no control number. Returns the tab's index, or -1
// if there is no such panel.
int AddPanelTab(int id, const std::string& title) {
  auto* t = As<QTabWidget>(id);
  ControlRec* rec = FindControl(id);
  if (!t || !rec) return -1;
  auto* page = new QWidget();
  int index;
  {
    QSignalBlocker b(t);
    index = t->addTab(page, Q(title));
  }
  State& s = S();
  s.listStack.emplace_back(s.listParent, s.listWindow);
  s.listParent = page;
  s.listWindow = rec->window;
  return index;
}

bool CreateHtmlView(int id, int x, int y, int w, int h) {
  auto* b = new QTextBrowser();
  // The browser must not load the target itself; a click is handed to the program as a LinkClicked
  // event.
  b->setOpenLinks(false);
  b->setOpenExternalLinks(false);
  QObject::connect(b, &QTextBrowser::anchorClicked, [id](const QUrl& url) {
    // Looked up at the time of the click, so the event carries the control's window as it is then,
    // or -1 if the record is gone.
    ControlRec* rec = FindControl(id);
    Event e;
    e.kind = EventKind::Control;
    e.control = id;
    e.window = rec ? rec->window : -1;
    e.type = ControlEventType::LinkClicked;
    e.text = U(url.toString());
    Post(std::move(e));
  });
  return AddControl(id, ControlKind::HtmlView, b, x, y, w, h);
}

void SetHtml(int id, const std::string& html) {
  if (auto* b = As<QTextBrowser>(id)) {
    QSignalBlocker bl(b);
    b->setHtml(Q(html));
  }
}

bool CreateScintilla(int id, int x, int y, int w, int h) {
  auto* e = new SciWidget(id);
  // The record has to exist before the wrapper is made, because it owns the wrapper. If the
  // control is refused, the widget is already deleted and must not be used.
  if (!AddControl(id, ControlKind::Scintilla, e, x, y, w, h)) return false;
  ControlRec* rec = FindControl(id);
  rec->sci = std::make_unique<ScintillaView>(e);
  e->view = rec->sci.get();
  return true;
}

// Null for every other kind of control, so the text functions below use it as their test for a
// Scintilla control.
ScintillaView* Scintilla(int id) {
  ControlRec* rec = FindControl(id);
  return rec ? rec->sci.get() : nullptr;
}

// ---------------------------------------------------------------------------
// Common operations

ControlKind GetControlKind(int id) {
  ControlRec* rec = FindControl(id);
  return rec ? rec->kind : ControlKind::None;
}

bool IsControl(int id) { return FindControl(id) != nullptr; }

int ControlWindow(int id) {
  ControlRec* rec = FindControl(id);
  return rec ? rec->window : -1;
}

namespace {
// Cuts a control off from the layer before its widget goes: the widget may
// still get events (focus moves while it is hidden) until it is deleted.
void Detach(ControlRec& rec) {
  if (rec.sci) {
    rec.sci->SetNotifyHandler(nullptr);
    rec.sci->SetMouseHandler(nullptr);
    rec.sci->SetKeyHandler(nullptr);
  }
  // FreeControl destroys the wrapper when it returns, while the widget waits for its late
  // deletion. With the pointer cleared, events in between go to Scintilla alone.
  if (auto* sw = dynamic_cast<SciWidget*>(rec.widget.data())) sw->view = nullptr;
  if (rec.widget) {
    S().controlOfWidget.erase(rec.widget.data());
    ClearDrawingTarget(rec.widget.data());
  }
}
}  // namespace

void FreeControl(int id) {
  // Looks into the map directly and not through FindControl: freeing an unknown number should not
  // build the deferred windows.
  State& s = S();
  auto it = s.controls.find(id);
  if (it == s.controls.end()) return;
  QPointer<QWidget> w = it->second.widget;
  Detach(it->second);
  // Holds the wrappers until the function returns, so that hiding their widgets below cannot run
  // into one already destroyed.
  std::vector<std::unique_ptr<ScintillaView>> views;
  views.push_back(std::move(it->second.sci));
  s.controls.erase(it);
  if (!w) return;
  // Controls inside it (a container, a panel) go with it.
  std::vector<int> inner;
  for (auto& [cid, rec] : s.controls)
    if (rec.widget && w->isAncestorOf(rec.widget)) inner.push_back(cid);
  // The inner controls lose their records and wrappers now, not when Qt deletes them later, so
  // their numbers are free again at once.
  for (int cid : inner) {
    Detach(s.controls[cid]);
    views.push_back(std::move(s.controls[cid].sci));
    s.controls.erase(cid);
  }
  // New controls were going into the widget that is being freed, or into something inside it. Its
  // parent takes them from now on, and the enclosing lists are forgotten because they may point
  // inside it as well.
  if (s.listParent && (s.listParent == w || w->isAncestorOf(s.listParent))) {
    s.listParent = w->parentWidget();
    s.listStack.clear();
  }
  // Gone from the screen and its parent at once, but deleted only back in the event loop, so code
  // still running in one of the widget's own handlers keeps a valid object.
  w->hide();
  w->setParent(nullptr);
  w->deleteLater();
}

void HideControl(int id, bool hide) {
  if (QWidget* w = ControlWidget(id)) w->setVisible(!hide);
}

// An unknown control counts as hidden. For the others the control's own flag decides: one that was
// not hidden itself reports false even while its window is closed.
bool IsControlHidden(int id) {
  QWidget* w = ControlWidget(id);
  return !w || w->isHidden();
}

void DisableControl(int id, bool disable) {
  if (QWidget* w = ControlWidget(id)) w->setEnabled(!disable);
}

// An unknown control counts as disabled, and so does one whose container is disabled, because Qt
// passes that state down.
bool IsControlDisabled(int id) {
  QWidget* w = ControlWidget(id);
  return !w || !w->isEnabled();
}

void ResizeControl(int id, int x, int y, int w, int h) {
  QWidget* c = ControlWidget(id);
  if (!c) return;
  QRect g = c->geometry();
  // Negative sizes become 0, while negative positions are kept; they place the control partly
  // outside its parent.
  c->setGeometry(Position(x, g.x()), Position(y, g.y()), std::max(0, Position(w, g.width())),
                 std::max(0, Position(h, g.height())));
}

// Counted from the corner of the widget the control stands in, which may be a container and not
// the window. 0 also stands for an unknown control.
int ControlX(int id) {
  QWidget* w = ControlWidget(id);
  return w ? w->x() : 0;
}
int ControlY(int id) {
  QWidget* w = ControlWidget(id);
  return w ? w->y() : 0;
}
int ControlWidth(int id) {
  QWidget* w = ControlWidget(id);
  return w ? w->width() : 0;
}
int ControlHeight(int id) {
  QWidget* w = ControlWidget(id);
  return w ? w->height() : 0;
}

void SetControlFocus(int id) {
  if (QWidget* w = ControlWidget(id)) w->setFocus(Qt::OtherFocusReason);
}

int GetFocusControl() {
  const State& s = S();
  // The focus may lie on an inner widget that has no number, such as the field of a combo box, so
  // the search climbs until it meets a registered one. -1 means that none of them is.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    auto it = s.controlOfWidget.find(w);
    if (it != s.controlOfWidget.end()) return it->second;
  }
  return -1;
}

void SetControlToolTip(int id, const std::string& tip) {
  if (QWidget* w = ControlWidget(id)) w->setToolTip(Q(tip));
}

void SetControlFont(int id, int font) {
  QWidget* w = ControlWidget(id);
  if (!w) return;
  auto it = S().fonts.find(font);
  // A number with no font behind it brings back the application's font.
  w->setFont(it == S().fonts.end() ? QApplication::font() : it->second);
}

void SetControlColour(int id, ColourKind kind, int rgb) {
  QWidget* w = ControlWidget(id);
  if (!w) return;
  QPalette p = w->palette();
  // Just the low 24 bits count; anything above them in the value is dropped.
  QColor c = ColourOf(uint32_t(rgb) & 0xFFFFFF);
  // A disabled control keeps the style's disabled colours, so that it looks
  // disabled whatever colours it has while enabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    // Fields, labels and buttons each read a different palette role, so all three are set and the
    // kind of control does not matter here.
    if (kind == ColourKind::Front) {
      p.setColor(group, QPalette::Text, c);
      p.setColor(group, QPalette::WindowText, c);
      p.setColor(group, QPalette::ButtonText, c);
    } else {
      p.setColor(group, QPalette::Base, c);
      p.setColor(group, QPalette::Window, c);
      p.setColor(group, QPalette::Button, c);
    }
  }
  // Labels and plain containers do not paint their own ground and would ignore the new colour
  // without this.
  if (kind != ColourKind::Front) w->setAutoFillBackground(true);
  w->setPalette(p);
}

// Painting stays off until a call with true, so each call with false needs its counterpart.
void SetControlRedraw(int id, bool redraw) {
  if (QWidget* w = ControlWidget(id)) w->setUpdatesEnabled(redraw);
}

// ---------------------------------------------------------------------------
// Text and state

void SetControlText(int id, const std::string& text) {
  ControlRec* rec = FindControl(id);
  if (!rec) return;
  QWidget* w = rec->widget;
  QSignalBlocker block(w);
  // The casts rely on the kind that was stored together with the widget in AddControl: each kind
  // stands for one widget class.
  switch (rec->kind) {
    case ControlKind::Button: static_cast<QPushButton*>(w)->setText(Q(text)); break;
    case ControlKind::Text: static_cast<QLabel*>(w)->setText(NormaliseLineEnds(text)); break;
    case ControlKind::StringField: static_cast<QLineEdit*>(w)->setText(Q(text)); break;
    case ControlKind::CheckBox: static_cast<QCheckBox*>(w)->setText(Q(text)); break;
    case ControlKind::ComboBox: {
      auto* c = static_cast<QComboBox*>(w);
      if (c->isEditable()) {
        QSignalBlocker b2(c->lineEdit());
        c->setEditText(Q(text));
        // setEditText does not go through the typing code, so a suggestion on show has to be
        // forgotten by hand.
        if (TypingSuggestion* s = TypingSuggestion::Of(c)) s->Forget();
      } else {
        // A list without a field can show just its own entries: a text that is not among them
        // leaves the choice as it was.
        int i = c->findText(Q(text));
        if (i >= 0) c->setCurrentIndex(i);
      }
      break;
    }
    case ControlKind::TextEditor: {
      auto* e = static_cast<QPlainTextEdit*>(w);
      // The document is an object with signals of its own, so it is blocked along with the editor.
      QSignalBlocker b2(e->document());
      e->setPlainText(NormaliseLineEnds(text));
      break;
    }
    case ControlKind::Frame: static_cast<QGroupBox*>(w)->setTitle(Q(text)); break;
    case ControlKind::Panel: {
      auto* t = static_cast<QTabWidget*>(w);
      // A panel has no text itself; the title of the page on show is meant, here and in
      // GetControlText.
      if (t->currentIndex() >= 0) t->setTabText(t->currentIndex(), Q(text));
      break;
    }
    case ControlKind::HtmlView: static_cast<QTextBrowser*>(w)->setPlainText(Q(text)); break;
    case ControlKind::Scintilla: rec->sci->SetText(text); break;
    default: break;
  }
}

std::string GetControlText(int id) {
  ControlRec* rec = FindControl(id);
  if (!rec) return {};
  QWidget* w = rec->widget;
  switch (rec->kind) {
    case ControlKind::Button: return U(static_cast<QPushButton*>(w)->text());
    case ControlKind::Text: return U(static_cast<QLabel*>(w)->text());
    case ControlKind::StringField: return U(static_cast<QLineEdit*>(w)->text());
    case ControlKind::CheckBox: return U(static_cast<QCheckBox*>(w)->text());
    case ControlKind::ComboBox: {
      const TypingSuggestion* s = TypingSuggestion::Of(w);
      // With "ope" typed and "open file" on show this gives "ope".
      return U(s && s->Shown() ? s->Typed() : static_cast<QComboBox*>(w)->currentText());
    }
    case ControlKind::TextEditor: return U(static_cast<QPlainTextEdit*>(w)->toPlainText());
    case ControlKind::Frame: return U(static_cast<QGroupBox*>(w)->title());
    case ControlKind::Panel: {
      auto* t = static_cast<QTabWidget*>(w);
      return t->currentIndex() >= 0 ? U(t->tabText(t->currentIndex())) : std::string();
    }
    case ControlKind::HtmlView: return U(static_cast<QTextBrowser*>(w)->toPlainText());
    case ControlKind::Scintilla: return rec->sci->GetText();
    default: return {};
  }
}

// The meaning of the number depends on the kind: on or off for buttons and check boxes, an index
// for boxes, lists and panels, the value of a track bar, the first side's size for a splitter.
// GetControlState reads it the same way.
void SetControlState(int id, int state) {
  ControlRec* rec = FindControl(id);
  if (!rec) return;
  QWidget* w = rec->widget;
  QSignalBlocker block(w);
  switch (rec->kind) {
    case ControlKind::Button: static_cast<QPushButton*>(w)->setChecked(state != 0); break;
    case ControlKind::CheckBox: static_cast<QCheckBox*>(w)->setChecked(state != 0); break;
    case ControlKind::ComboBox: {
      auto* c = static_cast<QComboBox*>(w);
      // lineEdit() is null for a box without a field; QSignalBlocker accepts that and does
      // nothing.
      QSignalBlocker b2(c->lineEdit());
      // Any index outside the list means no choice.
      c->setCurrentIndex(state >= 0 && state < c->count() ? state : -1);
      break;
    }
    case ControlKind::ListView: {
      auto* t = static_cast<QTreeWidget*>(w);
      // The widget's own signals are blocked above; blocking its selection
      // model too would keep the view from dropping the old row.
      t->clearSelection();
      if (state >= 0 && state < t->topLevelItemCount()) {
        QTreeWidgetItem* item = t->topLevelItem(state);
        t->setCurrentItem(item);
        item->setSelected(true);
      } else {
        // A row out of range leaves the list with no selected row and no current one.
        t->setCurrentItem(nullptr);
      }
      break;
    }
    case ControlKind::TrackBar: static_cast<QSlider*>(w)->setValue(state); break;
    case ControlKind::Panel: static_cast<QTabWidget*>(w)->setCurrentIndex(state); break;
    case ControlKind::Splitter: {
      auto* sp = static_cast<QSplitter*>(w);
      int total = (sp->orientation() == Qt::Horizontal ? sp->width() : sp->height()) - sp->handleWidth();
      // The inner maximum keeps the upper bound from falling below 0 when the splitter is smaller
      // than its bar, as clamp needs its bounds in order. With a total of 395, a state of 500
      // gives 395 and 0.
      int first = std::clamp(state, 0, std::max(0, total));
      sp->setSizes({first, std::max(0, total - first)});
      break;
    }
    default: break;
  }
}

int GetControlState(int id) {
  ControlRec* rec = FindControl(id);
  if (!rec) return -1;
  QWidget* w = rec->widget;
  switch (rec->kind) {
    case ControlKind::Button: return static_cast<QPushButton*>(w)->isChecked() ? 1 : 0;
    case ControlKind::CheckBox: return static_cast<QCheckBox*>(w)->isChecked() ? 1 : 0;
    case ControlKind::ComboBox: return static_cast<QComboBox*>(w)->currentIndex();
    case ControlKind::ListView: {
      auto* t = static_cast<QTreeWidget*>(w);
      // In a list with several selected rows this finds the topmost; GetControlItemState asks
      // about a single row.
      for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (t->topLevelItem(i)->isSelected()) return i;
      return -1;
    }
    case ControlKind::TrackBar: return static_cast<QSlider*>(w)->value();
    case ControlKind::Panel: return static_cast<QTabWidget*>(w)->currentIndex();
    case ControlKind::Splitter: {
      auto* sp = static_cast<QSplitter*>(w);
      QList<int> sizes = sp->sizes();
      return sizes.isEmpty() ? 0 : sizes[0];
    }
    default: return -1;
  }
}

void SetControlAttribute(int id, ControlAttribute attribute, int value) {
  ControlRec* rec = FindControl(id);
  if (!rec) return;
  QWidget* w = rec->widget;
  // A new limit can push the bar's value along, which would signal a change the user did not make.
  QSignalBlocker block(w);
  if (rec->kind == ControlKind::TrackBar) {
    auto* s = static_cast<QSlider*>(w);
    if (attribute == ControlAttribute::Minimum) s->setMinimum(value);
    else if (attribute == ControlAttribute::Maximum) s->setMaximum(value);
  } else if (rec->kind == ControlKind::Splitter) {
    auto* sp = static_cast<QSplitter*>(w);
    int index = attribute == ControlAttribute::FirstMinimumSize ? 0 : 1;
    // Any other attribute would otherwise be taken for the second side.
    if (attribute != ControlAttribute::FirstMinimumSize && attribute != ControlAttribute::SecondMinimumSize) return;
    if (QWidget* side = sp->widget(index)) {
      // The minimum applies along the direction in which the sides follow each other: width when
      // they stand next to each other, height when one is above the other.
      if (sp->orientation() == Qt::Horizontal) side->setMinimumWidth(value);
      else side->setMinimumHeight(value);
    }
  }
}

int GetControlAttribute(int id, ControlAttribute attribute) {
  ControlRec* rec = FindControl(id);
  if (!rec) return 0;
  if (rec->kind == ControlKind::TrackBar) {
    auto* s = static_cast<QSlider*>(rec->widget.data());
    if (attribute == ControlAttribute::Minimum) return s->minimum();
    if (attribute == ControlAttribute::Maximum) return s->maximum();
  } else if (rec->kind == ControlKind::Splitter) {
    auto* sp = static_cast<QSplitter*>(rec->widget.data());
    int index = attribute == ControlAttribute::FirstMinimumSize ? 0 : 1;
    if (QWidget* side = sp->widget(index))
      return sp->orientation() == Qt::Horizontal ? side->minimumWidth() : side->minimumHeight();
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Items

void AddControlItem(int id, int position, const std::string& text) {
  ControlRec* rec = FindControl(id);
  if (!rec) return;
  QWidget* w = rec->widget;
  QSignalBlocker block(w);
  if (rec->kind == ControlKind::ComboBox) {
    auto* c = static_cast<QComboBox*>(w);
    QSignalBlocker b2(c->lineEdit());
    // The first entry added to an empty box becomes current and would write itself into the field,
    // so the field's text is saved here and put back after the insertion.
    QString edit = c->isEditable() ? c->currentText() : QString();
    // Positions out of range append, here and for the rows of a list.
    if (position < 0 || position > c->count()) position = c->count();
    c->insertItem(position, Q(text));
    // A non-editable list stays without a choice until one is made.
    if (!c->isEditable() && c->count() == 1) c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(edit);
  } else if (rec->kind == ControlKind::ListView) {
    auto* t = static_cast<QTreeWidget*>(w);
    QSignalBlocker b2(t->selectionModel());
    if (position < 0 || position > t->topLevelItemCount()) position = t->topLevelItemCount();
    t->insertTopLevelItem(position, MakeRow(t, text));
    // Measured after the insertion, because the row's sizes come from the model.
    FitListRow(t, position);
  } else if (rec->kind == ControlKind::Panel) {
    auto* t = static_cast<QTabWidget*>(w);
    // The page starts empty and does not become the open control list, unlike one made by
    // AddPanelTab.
    t->insertTab(position < 0 ? t->count() : position, new QWidget(), Q(text));
  }
}

void RemoveControlItem(int id, int position) {
  ControlRec* rec = FindControl(id);
  if (!rec || position < 0) return;
  QWidget* w = rec->widget;
  QSignalBlocker block(w);
  if (rec->kind == ControlKind::ComboBox) {
    auto* c = static_cast<QComboBox*>(w);
    QSignalBlocker b2(c->lineEdit());
    if (position < c->count()) c->removeItem(position);
  } else if (rec->kind == ControlKind::ListView) {
    auto* t = static_cast<QTreeWidget*>(w);
    QSignalBlocker b2(t->selectionModel());
    // Taking a row out hands it to the caller, so it has to be deleted here.
    if (position < t->topLevelItemCount()) delete t->takeTopLevelItem(position);
  } else if (rec->kind == ControlKind::Panel) {
    auto* t = static_cast<QTabWidget*>(w);
    if (position < t->count()) {
      QWidget* page = t->widget(position);
      t->removeTab(position);
      // removeTab leaves the page alive. Deleting it also deletes the controls on it, and the
      // destroyed handler from AddControl then removes their records.
      if (page) page->deleteLater();
    }
  }
}

void ClearControlItems(int id) {
  ControlRec* rec = FindControl(id);
  if (!rec) return;
  QWidget* w = rec->widget;
  QSignalBlocker block(w);
  if (rec->kind == ControlKind::ComboBox) {
    auto* c = static_cast<QComboBox*>(w);
    QSignalBlocker b2(c->lineEdit());
    // Emptying the list would empty the field too; what stands in it is kept.
    QString edit = c->isEditable() ? c->currentText() : QString();
    c->clear();
    if (c->isEditable()) c->setEditText(edit);
  } else if (rec->kind == ControlKind::ListView) {
    auto* t = static_cast<QTreeWidget*>(w);
    QSignalBlocker b2(t->selectionModel());
    // Removes the rows and keeps the header, so the columns and their widths stay.
    t->clear();
  } else if (rec->kind == ControlKind::TextEditor || rec->kind == ControlKind::StringField) {
    SetControlText(id, "");
  }
}

int CountControlItems(int id) {
  ControlRec* rec = FindControl(id);
  if (!rec) return 0;
  if (rec->kind == ControlKind::ComboBox) return static_cast<QComboBox*>(rec->widget.data())->count();
  if (rec->kind == ControlKind::ListView) return static_cast<QTreeWidget*>(rec->widget.data())->topLevelItemCount();
  if (rec->kind == ControlKind::Panel) return static_cast<QTabWidget*>(rec->widget.data())->count();
  return 0;
}

void SetControlItemText(int id, int row, const std::string& text, int column) {
  ControlRec* rec = FindControl(id);
  if (!rec || row < 0) return;
  QWidget* w = rec->widget;
  QSignalBlocker block(w);
  if (rec->kind == ControlKind::ComboBox) {
    auto* c = static_cast<QComboBox*>(w);
    if (row < c->count()) c->setItemText(row, Q(text));
  } else if (rec->kind == ControlKind::ListView) {
    auto* t = static_cast<QTreeWidget*>(w);
    // The column matters to lists alone; boxes and panels ignore it.
    if (row < t->topLevelItemCount() && column >= 0 && column < t->columnCount()) {
      t->topLevelItem(row)->setText(column, Q(text));
      FitListColumn(t, column, row);
    }
  } else if (rec->kind == ControlKind::Panel) {
    auto* t = static_cast<QTabWidget*>(w);
    if (row < t->count()) t->setTabText(row, Q(text));
  }
}

// An empty string also stands for a row or column out of range, so it cannot be told from an empty
// text; CountControlItems gives the limit.
std::string GetControlItemText(int id, int row, int column) {
  ControlRec* rec = FindControl(id);
  if (!rec || row < 0) return {};
  if (rec->kind == ControlKind::ComboBox) {
    auto* c = static_cast<QComboBox*>(rec->widget.data());
    return row < c->count() ? U(c->itemText(row)) : std::string();
  }
  if (rec->kind == ControlKind::ListView) {
    auto* t = static_cast<QTreeWidget*>(rec->widget.data());
    if (row < t->topLevelItemCount() && column >= 0 && column < t->columnCount())
      return U(t->topLevelItem(row)->text(column));
    return {};
  }
  if (rec->kind == ControlKind::Panel) {
    auto* t = static_cast<QTabWidget*>(rec->widget.data());
    return row < t->count() ? U(t->tabText(row)) : std::string();
  }
  return {};
}

void SetControlItemState(int id, int row, int state) {
  auto* t = As<QTreeWidget>(id);
  if (!t || row < 0 || row >= t->topLevelItemCount()) return;
  QSignalBlocker b(t);
  QSignalBlocker b2(t->selectionModel());
  t->topLevelItem(row)->setSelected(state != 0);
  // NoUpdate makes the row current without touching the selection, so the other selected rows of a
  // multi-select list stay selected.
  if (state) t->setCurrentItem(t->topLevelItem(row), 0, QItemSelectionModel::NoUpdate);
}

int GetControlItemState(int id, int row) {
  auto* t = As<QTreeWidget>(id);
  if (!t || row < 0 || row >= t->topLevelItemCount()) return 0;
  return t->topLevelItem(row)->isSelected() ? 1 : 0;
}

void SetControlItemColour(int id, int row, ColourKind kind, int rgb, int column) {
  auto* t = As<QTreeWidget>(id);
  if (!t || row < 0 || row >= t->topLevelItemCount()) return;
  QTreeWidgetItem* item = t->topLevelItem(row);
  QColor c = ColourOf(uint32_t(rgb) & 0xFFFFFF);
  for (int col = 0; col < t->columnCount(); ++col) {
    // A negative column colours the whole row. The signals need no blocking here: colours raise
    // itemChanged, to which nothing is connected.
    if (column >= 0 && col != column) continue;
    if (kind == ColourKind::Front) item->setForeground(col, c);
    else item->setBackground(col, c);
  }
}

void EnsureItemVisible(int id, int row) {
  auto* t = As<QTreeWidget>(id);
  if (t && row >= 0 && row < t->topLevelItemCount()) t->scrollToItem(t->topLevelItem(row));
}

// ---------------------------------------------------------------------------
// Multi-line editors

void AppendControlText(int id, const std::string& text) {
  if (auto* e = As<QPlainTextEdit>(id)) {
    QSignalBlocker b(e);
    QSignalBlocker b2(e->document());
    // A cursor of its own, so the text goes to the end and does not replace what the user has
    // selected. No line break is added; the caller includes it in the text.
    QTextCursor c(e->document());
    c.movePosition(QTextCursor::End);
    // The empty format keeps the new text from taking on the colours SetTextLineFormat gave to the
    // text before it.
    c.insertText(NormaliseLineEnds(text), QTextCharFormat());
  } else if (auto* l = As<QLineEdit>(id)) {
    QSignalBlocker b(l);
    l->setText(l->text() + Q(text));
  }
}

std::string GetSelectedText(int id) {
  if (auto* e = As<QPlainTextEdit>(id)) {
    QString s = e->textCursor().selectedText();
    // Qt separates the lines of a selection with U+2029 instead of a line feed.
    s.replace(QChar(0x2029), '\n');
    return U(s);
  }
  if (auto* l = As<QLineEdit>(id)) return U(l->selectedText());
  if (ScintillaView* v = Scintilla(id)) return v->GetSelText();
  return {};
}

void CopySelectionToClipboard(int id) {
  if (auto* e = As<QPlainTextEdit>(id)) e->copy();
  else if (auto* l = As<QLineEdit>(id)) l->copy();
  else if (ScintillaView* v = Scintilla(id)) v->Copy();
}

void SelectAllText(int id) {
  if (auto* e = As<QPlainTextEdit>(id)) e->selectAll();
  else if (auto* l = As<QLineEdit>(id)) l->selectAll();
  else if (ScintillaView* v = Scintilla(id)) v->SelectAll();
}

// The caret goes to the start of the last line: a log is read from the
// left, and a caret at the end of a line wider than the box would scroll the
// start of every line out of sight.
void ScrollTextToEnd(int id) {
  if (auto* e = As<QPlainTextEdit>(id)) {
    QTextCursor c = e->textCursor();
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock);
    e->setTextCursor(c);
    e->ensureCursorVisible();
    // Making the caret visible scrolls no further than needed; the bars are then moved to the very
    // bottom and to the left edge.
    if (QScrollBar* sb = e->verticalScrollBar()) sb->setValue(sb->maximum());
    if (QScrollBar* sb = e->horizontalScrollBar()) sb->setValue(sb->minimum());
  } else if (auto* l = As<QLineEdit>(id)) {
    l->end(false);
  }
}

int TextLineCount(int id) {
  // Counts lines of text, not the rows they wrap into. An empty editor has one line.
  if (auto* e = As<QPlainTextEdit>(id)) return e->document()->blockCount();
  return 0;
}

void RemoveFirstTextLines(int id, int count) {
  auto* e = As<QPlainTextEdit>(id);
  if (!e || count <= 0) return;
  QSignalBlocker b(e);
  QSignalBlocker b2(e->document());
  QTextCursor c(e->document());
  c.movePosition(QTextCursor::Start);
  if (!c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, count)) c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  c.removeSelectedText();
}

// Rewriting one block through a cursor of its own keeps the rest of the
// document, the caret and the view; the scroll bars are put back afterwards
// because a changed line height could otherwise shift the view.
bool ReplaceTextLine(int id, int line, const std::string& text, bool showLine) {
  auto* e = As<QPlainTextEdit>(id);
  if (!e || line < 0) return false;
  QTextBlock block = e->document()->findBlockByNumber(line);
  if (!block.isValid()) return false;
  QString s = Q(text);
  // A break inside the text would add lines and shift the numbers of all that follow, so each one
  // becomes a space.
  for (QChar& ch : s)
    if (ch == u'\r' || ch == u'\n' || ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) ch = u' ';
  QScrollBar* vbar = e->verticalScrollBar();
  QScrollBar* hbar = e->horizontalScrollBar();
  const int top = vbar ? vbar->value() : 0;
  const int left = hbar ? hbar->value() : 0;
  {
    QSignalBlocker b(e);
    QSignalBlocker b2(e->document());
    QTextCursor c(block);
    // The selection stops before the line's separator, so the line stays a line even when its new
    // text is empty.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    if (s.isEmpty()) c.removeSelectedText();
    else c.insertText(s, QTextCharFormat());
  }
  if (vbar) vbar->setValue(top);
  if (hbar) hbar->setValue(left);
  if (showLine && vbar) {
    // The scroll bar counts layout lines from the top of the view; lines far
    // out of view are not laid out yet, so their place comes from line
    // numbers, not pixels. The caret stays where it is.
    QTextBlock shown = e->document()->findBlockByNumber(line);
    const int lineHeight = std::max(1, QFontMetrics(e->document()->defaultFont()).lineSpacing());
    // How many rows fit into the view, at least one even for an editor of no height.
    const int visible = std::max(1, e->viewport()->height() / lineHeight);
    const int first = shown.firstLineNumber();
    const int last = first + std::max(1, shown.lineCount()) - 1;
    // With top 40 and 20 visible rows, 40 to 59 are on show. A line at row 30 sets the bar to 30;
    // one at row 70 sets it to 51, which makes it the last row. A line already in view moves
    // nothing.
    if (first < top) vbar->setValue(first);
    else if (last >= top + visible) vbar->setValue(last - visible + 1);
  }
  return true;
}

void SetTextLineFormat(int id, int line, int start, int length, int front, int back, bool bold) {
  auto* e = As<QPlainTextEdit>(id);
  if (!e || line < 0 || start < 0 || length <= 0) return;
  QTextBlock block = e->document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  // The block's length without its separator: the number of characters that can be formatted.
  const int textLength = block.length() - 1;
  if (start >= textLength) return;
  QSignalBlocker b(e);
  QSignalBlocker b2(e->document());
  QTextCursor c(block);
  c.setPosition(block.position() + start);
  // Clipped at the end of the line: in a line of 10 characters, start 8 and length 5 format
  // positions 8 and 9.
  c.setPosition(block.position() + std::min(start + length, textLength), QTextCursor::KeepAnchor);
  QTextCharFormat f;
  // A negative colour sets none, and the text shows in the editor's own.
  if (front >= 0) f.setForeground(ColourOf(uint32_t(front) & 0xFFFFFF));
  if (back >= 0) f.setBackground(ColourOf(uint32_t(back) & 0xFFFFFF));
  if (bold) f.setFontWeight(QFont::Bold);
  // Replaces the old format and does not merge with it: a call with both colours negative and bold
  // false returns the range to plain text.
  c.setCharFormat(f);
}

bool GetTextCharFormat(int id, int line, int column, int& front, int& back, bool& bold) {
  auto* e = As<QPlainTextEdit>(id);
  if (!e || line < 0 || column < 0) return false;
  QTextBlock block = e->document()->findBlockByNumber(line);
  if (!block.isValid() || column >= block.length() - 1) return false;
  QTextCursor c(block);
  c.setPosition(block.position() + column + 1);  // the format of the character before
  const QTextCharFormat f = c.charFormat();
  // -1 means that no colour was set, the same value SetTextLineFormat takes for none. On false the
  // three results are left untouched.
  front = f.hasProperty(QTextFormat::ForegroundBrush) ? RgbOf(f.foreground().color()) : -1;
  back = f.hasProperty(QTextFormat::BackgroundBrush) ? RgbOf(f.background().color()) : -1;
  bold = f.fontWeight() >= QFont::Bold;
  return true;
}

void SetTextMarker(int id, int line, int column) {
  // The line may lie past the end of the text and the column past the end of its line; MarkerCell
  // finds a place for both.
  if (auto* e = As<MarkedTextEdit>(id)) e->SetMarker(line < 0 ? -1 : line, std::max(column, 0));
}

bool GetTextMarker(int id, int& line, int& column) {
  // Set first, so the caller gets "no marker" values also when the number is not an editor's.
  line = -1;
  column = 0;
  auto* e = As<MarkedTextEdit>(id);
  return e && e->Marker(line, column);
}

void SetTextUndo(int id, bool keepHistory) {
  // Switching the history off also discards what it holds; switching it on again starts an empty
  // one.
  if (auto* e = As<QPlainTextEdit>(id)) e->document()->setUndoRedoEnabled(keepHistory);
}

void SetTextWordWrap(int id, bool wrap) {
  if (auto* e = As<QPlainTextEdit>(id)) e->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  else if (ScintillaView* v = Scintilla(id)) v->SetWrapMode(wrap ? sci::SC_WRAP_WORD : sci::SC_WRAP_NONE);
}

void SetTextReadOnly(int id, bool readOnly) {
  // Changes nothing about the undo history, which CreateTextEditor switches off for a read-only
  // editor; SetTextUndo does that separately.
  if (auto* e = As<QPlainTextEdit>(id)) e->setReadOnly(readOnly);
  else if (auto* l = As<QLineEdit>(id)) l->setReadOnly(readOnly);
  else if (ScintillaView* v = Scintilla(id)) v->SetReadOnly(readOnly);
}

void SetControlImage(int id, int image) {
  auto* l = dynamic_cast<QLabel*>(ControlWidget(id));
  // A plain text control is a QLabel too, so the cast alone would let a picture replace its text.
  if (!l || GetControlKind(id) != ControlKind::ImageView) return;
  auto it = S().images.find(image);
  // A number with no image behind it empties the view. Otherwise the view gets a pixmap made from
  // the image as it is now, so later changes to the image need another call.
  if (it == S().images.end()) l->clear();
  else l->setPixmap(QPixmap::fromImage(it->second));
}

int CanvasMouseX(int id) {
  ControlRec* rec = FindControl(id);
  return rec ? rec->mouseX : 0;
}

int CanvasMouseY(int id) {
  ControlRec* rec = FindControl(id);
  return rec ? rec->mouseY : 0;
}

// Qt's record of the buttons, which follows the mouse events it has processed so far.
bool LeftMouseButtonDown() { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }

bool MousePositionInControl(int id, int& x, int& y) {
  ControlRec* rec = FindControl(id);
  if (rec == nullptr || !rec->widget) return false;
  // Relative to the control's corner, so the values may be negative or larger than the control.
  // True says that the control exists, not that the pointer is over it.
  const QPoint p = rec->widget->mapFromGlobal(QCursor::pos());
  x = p.x();
  y = p.y();
  return true;
}

}  // namespace plat
