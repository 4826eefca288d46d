// The typed wrapper around the Scintilla messages; the only place that sends
// them.
#include "platform/scintilla_view.h"

#include "platform/platform_internal.h"

#include <algorithm>
#include <Qsci/qsciscintillabase.h>

namespace plat {

namespace {
using B = QsciScintillaBase;
// Each use compares one constant of the header's sci list with QsciScintillaBase's own value while
// compiling, so the header can hold plain numbers without pulling in the Qsci headers, and a wrong
// one stops the build with its name as the message. The SCN_ codes are absent because
// QsciScintillaBase uses those names for signals, as the connections below show.
#define CHECK(x) static_assert(int(sci::x) == int(B::x), #x);
CHECK(SC_MOD_INSERTTEXT) CHECK(SC_MOD_DELETETEXT) CHECK(SC_MOD_CHANGESTYLE) CHECK(SC_PERFORMED_USER)
CHECK(SC_PERFORMED_UNDO) CHECK(SC_PERFORMED_REDO) CHECK(SC_MOD_BEFOREDELETE) CHECK(SC_STARTACTION) CHECK(SCMOD_SHIFT) CHECK(SCMOD_CTRL) CHECK(SCMOD_ALT)
CHECK(STYLE_DEFAULT) CHECK(STYLE_LINENUMBER) CHECK(STYLE_CALLTIP) CHECK(SC_CASE_MIXED) CHECK(SC_CASE_UPPER)
CHECK(SC_CASE_LOWER) CHECK(SC_MARK_CIRCLE) CHECK(SC_MARK_ROUNDRECT) CHECK(SC_MARK_ARROW) CHECK(SC_MARK_SMALLRECT)
CHECK(SC_MARK_SHORTARROW) CHECK(SC_MARK_EMPTY) CHECK(SC_MARK_BACKGROUND) CHECK(SC_MARK_CHARACTER)
CHECK(SC_MARGIN_SYMBOL) CHECK(SC_MARGIN_NUMBER) CHECK(INDIC_PLAIN) CHECK(INDIC_SQUIGGLE) CHECK(INDIC_HIDDEN) CHECK(INDIC_BOX)
CHECK(INDIC_ROUNDBOX) CHECK(INDIC_STRAIGHTBOX) CHECK(INDIC_FULLBOX) CHECK(SCFIND_WHOLEWORD) CHECK(SCFIND_MATCHCASE)
CHECK(SCFIND_WORDSTART) CHECK(SCFIND_REGEXP) CHECK(SCFIND_POSIX) CHECK(SC_WRAP_NONE) CHECK(SC_WRAP_WORD)
CHECK(SC_WRAP_CHAR) CHECK(SC_WRAPVISUALFLAG_NONE) CHECK(SC_WRAPVISUALFLAG_END) CHECK(SC_WRAPVISUALFLAG_START)
CHECK(SC_WRAPVISUALFLAG_MARGIN) CHECK(SC_WRAPINDENT_FIXED) CHECK(SC_WRAPINDENT_SAME) CHECK(SC_WRAPINDENT_INDENT)
CHECK(SC_CACHE_NONE) CHECK(SC_CACHE_CARET) CHECK(SC_CACHE_PAGE) CHECK(SC_CACHE_DOCUMENT)
CHECK(SC_EOL_CRLF) CHECK(SC_EOL_CR) CHECK(SC_EOL_LF) CHECK(SC_CP_UTF8)
#undef CHECK

B* Sci(QWidget* w) { return static_cast<B*>(w); }
}  // namespace

// The editor must really be a QsciScintillaBase, since Sci() casts without checking. Every
// connection has context_ as its receiver, so deleting that one object cuts them all. Each lambda
// fills a fresh SciNotification with just the values its signal carries, leaving the other fields
// at their defaults, and passes it to Notify.
ScintillaView::ScintillaView(QWidget* editor) : widget_(editor), context_(new QObject) {
  B* e = Sci(editor);
  QObject* ctx = context_;
  // The position is where styling has to reach, not where it starts; the start comes from
  // GetEndStyled.
  QObject::connect(e, &B::SCN_STYLENEEDED, ctx, [this](int pos) {
    SciNotification n;
    n.code = sci::SCN_STYLENEEDED;
    n.position = pos;
    Notify(n);
  });
  // No position comes with the character, so the field stays at -1; a handler that needs the place
  // asks GetCurrentPos.
  QObject::connect(e, &B::SCN_CHARADDED, ctx, [this](int ch) {
    SciNotification n;
    n.code = sci::SCN_CHARADDED;
    n.ch = ch;
    Notify(n);
  });
  // The unnamed parameters, the changed text among them, are dropped. After an insertion the text
  // can be read with GetTextRange(position, position + length); after a deletion it is gone, so a
  // handler that needs it must act on SC_MOD_BEFOREDELETE. Scintilla does not accept text changes
  // made from inside this notification.
  QObject::connect(e, &B::SCN_MODIFIED, ctx,
                   [this](int pos, int type, const char*, int len, int added, int line, int, int, int, int) {
                     SciNotification n;
                     n.code = sci::SCN_MODIFIED;
                     n.position = pos;
                     n.modificationType = type;
                     n.length = len;
                     n.linesAdded = added;
                     n.line = line;
                     Notify(n);
                   });
  QObject::connect(e, &B::SCN_UPDATEUI, ctx, [this](int updated) {
    SciNotification n;
    n.code = sci::SCN_UPDATEUI;
    n.updated = updated;
    Notify(n);
  });
  // Arrives only for margins switched on with SetMarginSensitive. The position is the start of the
  // clicked line, so LineFromPosition turns it into a line number.
  QObject::connect(e, &B::SCN_MARGINCLICK, ctx, [this](int pos, int mods, int margin) {
    SciNotification n;
    n.code = sci::SCN_MARGINCLICK;
    n.position = pos;
    n.modifiers = mods;
    n.margin = margin;
    Notify(n);
  });
  // Depends on the delay set with SetMouseDwellTime.
  QObject::connect(e, &B::SCN_DWELLSTART, ctx, [this](int pos, int x, int y) {
    SciNotification n;
    n.code = sci::SCN_DWELLSTART;
    n.position = pos;
    n.x = x;
    n.y = y;
    Notify(n);
  });
  QObject::connect(e, &B::SCN_DWELLEND, ctx, [this](int pos, int x, int y) {
    SciNotification n;
    n.code = sci::SCN_DWELLEND;
    n.position = pos;
    n.x = x;
    n.y = y;
    Notify(n);
  });
  // Carries no value: the handler reads the new level with GetZoom.
  QObject::connect(e, &B::SCN_ZOOM, ctx, [this] {
    SciNotification n;
    n.code = sci::SCN_ZOOM;
    Notify(n);
  });
  QObject::connect(e, &B::SCN_FOCUSIN, ctx, [this] {
    SciNotification n;
    n.code = sci::SCN_FOCUSIN;
    Notify(n);
  });
  QObject::connect(e, &B::SCN_FOCUSOUT, ctx, [this] {
    SciNotification n;
    n.code = sci::SCN_FOCUSOUT;
    Notify(n);
  });
}

// The widget may outlive the wrapper by a moment (deferred delete): its
// signals must not reach a wrapper that is gone.
ScintillaView::~ScintillaView() { delete context_; }

// Replaces the former handler, so there is one at a time. Notify runs notify_ in place, so a
// handler must not replace itself while it is running: that would destroy the function being
// executed.
void ScintillaView::SetNotifyHandler(std::function<void(const SciNotification&)> handler) {
  notify_ = std::move(handler);
}

void ScintillaView::SetMouseHandler(std::function<bool(const SciMouse&)> handler) { mouse_ = std::move(handler); }

// The test is needed because calling an empty std::function throws. What arrives while no handler
// is set is dropped, not kept for later.
void ScintillaView::Notify(const SciNotification& n) {
  if (notify_) notify_(n);
}

// Without a handler the answer is false, which leaves the message to Scintilla.
bool ScintillaView::Mouse(const SciMouse& m) { return mouse_ ? mouse_(m) : false; }

void ScintillaView::SetKeyHandler(std::function<void(const SciKey&)> handler) { key_ = std::move(handler); }

void ScintillaView::Key(const SciKey& k) {
  if (key_) key_(k);
}

// The way for messages whose arguments are plain numbers. It can be const because it changes the
// editor behind widget_, not the wrapper. w is unsigned, so callers must settle what a negative
// value means before it gets here: most hold it to 0, a few pass it on through a cast to long.
long ScintillaView::Send(unsigned msg, unsigned long w, long l) const { return Sci(widget_)->SendScintilla(msg, w, l); }

// What w means depends on the message: a style in TextWidth, a position in CallTipShow, the byte
// count in SearchInTarget. The uintptr_t cast picks the SendScintilla overload that takes a const
// char*.
long ScintillaView::SendText(unsigned msg, unsigned long w, const std::string& text) const {
  return Sci(widget_)->SendScintilla(msg, uintptr_t(w), text.c_str());
}

// Text

// SCI_SETTEXT ends the text at its first NUL byte, and a program file may
// hold one: the text is replaced by its length instead, as one undo step.
void ScintillaView::SetText(const std::string& utf8) {
  // Clearing and appending are grouped so that a single Undo brings the old text back. The earlier
  // undo history stays; a caller loading a new document follows with EmptyUndoBuffer. While the
  // editor is read-only, neither step changes the text.
  Send(B::SCI_BEGINUNDOACTION);
  Send(B::SCI_CLEARALL);
  Sci(widget_)->SendScintilla(B::SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.c_str());
  Send(B::SCI_ENDUNDOACTION);
}

// SCI_GETTEXT is given the buffer size including the closing NUL it writes. For 5 bytes of text
// the buffer has 6, the message gets 6, and the resize cuts the NUL off again. The size comes from
// GetLength, not from a search for NUL, so NUL bytes inside the text survive.
std::string ScintillaView::GetText() const {
  int len = GetLength();
  std::string buf(size_t(len) + 1, '\0');
  Sci(widget_)->SendScintilla(B::SCI_GETTEXT, (unsigned long)(len + 1), static_cast<void*>(buf.data()));
  buf.resize(size_t(len));
  return buf;
}

// Counts bytes, not characters: "é" adds 2.
int ScintillaView::GetLength() const { return int(Send(B::SCI_GETLENGTH)); }
// The mask undoes sign extension: the byte 0xC3 may arrive as -61 and becomes 195. A position
// outside the text gives 0, the same as a real NUL byte.
int ScintillaView::GetCharAt(int pos) const { return int(Send(B::SCI_GETCHARAT, (unsigned long)pos)) & 255; }

// start is held to the text first and end then to start..len, so the second clamp never gets a
// lower bound above its upper one. With 10 bytes of text, (-2, 50) gives all of it and (8, 3)
// gives an empty string.
std::string ScintillaView::GetTextRange(int start, int end) const {
  int len = GetLength();
  start = std::clamp(start, 0, len);
  end = std::clamp(end, start, len);
  // One byte more than the range, for the NUL that SCI_GETTEXTRANGE writes after it.
  std::string buf(size_t(end - start) + 1, '\0');
  Sci(widget_)->SendScintilla(B::SCI_GETTEXTRANGE, long(start), long(end), buf.data());
  buf.resize(size_t(end - start));
  return buf;
}

// A line number outside the text gives an empty string, as does an empty last line; a caller that
// must tell them apart compares with GetLineCount.
std::string ScintillaView::GetLine(int line) const {
  if (line < 0 || line >= GetLineCount()) return {};
  int len = LineLength(line);
  std::string buf(size_t(len) + 1, '\0');
  Sci(widget_)->SendScintilla(B::SCI_GETLINE, (unsigned long)line, static_cast<void*>(buf.data()));
  buf.resize(size_t(len));
  return buf;
}

// Reads the span between the two selection ends through GetTextRange, so its length is known
// beforehand and NUL bytes in it are kept.
std::string ScintillaView::GetSelText() const {
  int len = GetSelectionEnd() - GetSelectionStart();
  if (len <= 0) return {};
  return GetTextRange(GetSelectionStart(), GetSelectionEnd());
}

void ScintillaView::ClearAll() { Send(B::SCI_CLEARALL); }
// The byte count goes along, so NUL bytes are appended too. The caret and selection stay where
// they are.
void ScintillaView::AppendText(const std::string& utf8) {
  Sci(widget_)->SendScintilla(B::SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.c_str());
}
// Positions past the end of the text abort inside Scintilla: they are held
// to the text here (-1 still means the caret for insertion).
int ScintillaView::ClampPosition(int pos) const { return std::clamp(pos, 0, GetLength()); }

// Only -1 keeps its special meaning; any other negative position becomes 0. The cast through long
// keeps the sign, so Scintilla gets -1 back. No length is passed here, so the text ends at its
// first NUL; AddText and AppendText pass one.
void ScintillaView::InsertText(int pos, const std::string& utf8) {
  if (pos != -1) pos = ClampPosition(pos);
  Sci(widget_)->SendScintilla(B::SCI_INSERTTEXT, uintptr_t(long(pos)), utf8.c_str());
}
void ScintillaView::AddText(const std::string& utf8) {
  Sci(widget_)->SendScintilla(B::SCI_ADDTEXT, uintptr_t(utf8.size()), utf8.c_str());
}
// With nothing selected the text is inserted at the caret. It ends at its first NUL.
void ScintillaView::ReplaceSel(const std::string& utf8) { Sci(widget_)->SendScintilla(B::SCI_REPLACESEL, utf8.c_str()); }
// The position is settled first because the length limit depends on it. With 10 bytes of text, (8,
// 5) deletes 2 bytes and (20, 5) deletes none. A negative position moves to 0 without shortening
// the length: (-3, 5) deletes the first 5 bytes.
void ScintillaView::DeleteRange(int pos, int length) {
  pos = ClampPosition(pos);
  length = std::clamp(length, 0, GetLength() - pos);
  Send(B::SCI_DELETERANGE, (unsigned long)pos, length);
}
// Holds for the program's own edits as well as the user's, so it has to be switched off around
// SetText, InsertText and the like.
void ScintillaView::SetReadOnly(bool readOnly) { Send(B::SCI_SETREADONLY, readOnly ? 1 : 0); }
bool ScintillaView::GetReadOnly() const { return Send(B::SCI_GETREADONLY) != 0; }
// Compares with the last SetSavePoint, so undoing back to that point makes it false again.
bool ScintillaView::GetModify() const { return Send(B::SCI_GETMODIFY) != 0; }
void ScintillaView::SetSavePoint() { Send(B::SCI_SETSAVEPOINT); }

// Undo

void ScintillaView::EmptyUndoBuffer() { Send(B::SCI_EMPTYUNDOBUFFER); }
// Groups nest, so SetText may be called inside one; only the outermost EndUndoAction closes the
// step. Each call needs its EndUndoAction, or later edits join the same step.
void ScintillaView::BeginUndoAction() { Send(B::SCI_BEGINUNDOACTION); }
void ScintillaView::EndUndoAction() { Send(B::SCI_ENDUNDOACTION); }
void ScintillaView::Undo() { Send(B::SCI_UNDO); }
void ScintillaView::Redo() { Send(B::SCI_REDO); }
bool ScintillaView::CanUndo() const { return Send(B::SCI_CANUNDO) != 0; }
bool ScintillaView::CanRedo() const { return Send(B::SCI_CANREDO) != 0; }

// Clipboard

void ScintillaView::Cut() { Send(B::SCI_CUT); }
void ScintillaView::Copy() { Send(B::SCI_COPY); }
void ScintillaView::Paste() { Send(B::SCI_PASTE); }
bool ScintillaView::CanPaste() const { return Send(B::SCI_CANPASTE) != 0; }
void ScintillaView::SelectAll() { Send(B::SCI_SELECTALL); }

// Lines and positions

int ScintillaView::GetLineCount() const { return int(Send(B::SCI_GETLINECOUNT)); }
// Here and in the calls below a negative argument is raised to 0 first, because the cast to
// unsigned long would turn it into a huge number. A position past the end gives the last line.
int ScintillaView::LineFromPosition(int pos) const { return int(Send(B::SCI_LINEFROMPOSITION, (unsigned long)std::max(0, pos))); }
// The line number equal to GetLineCount gives the end of the text, a higher one -1.
int ScintillaView::PositionFromLine(int line) const { return int(Send(B::SCI_POSITIONFROMLINE, (unsigned long)std::max(0, line))); }
// Stops before the line end characters: for a first line "abc\r\n" this is 3, while LineLength
// gives 5.
int ScintillaView::GetLineEndPosition(int line) const { return int(Send(B::SCI_GETLINEENDPOSITION, (unsigned long)std::max(0, line))); }
int ScintillaView::LineLength(int line) const { return int(Send(B::SCI_LINELENGTH, (unsigned long)std::max(0, line))); }
// Measured in columns, not bytes: with a tab width of 4, a tab and two spaces make 6.
int ScintillaView::GetLineIndentation(int line) const { return int(Send(B::SCI_GETLINEINDENTATION, (unsigned long)std::max(0, line))); }
void ScintillaView::SetLineIndentation(int line, int indent) { Send(B::SCI_SETLINEINDENTATION, (unsigned long)std::max(0, line), indent); }
int ScintillaView::GetLineIndentPosition(int line) const { return int(Send(B::SCI_GETLINEINDENTPOSITION, (unsigned long)std::max(0, line))); }
int ScintillaView::GetColumn(int pos) const { return int(Send(B::SCI_GETCOLUMN, (unsigned long)std::max(0, pos))); }
// Counts whole characters, so it steps properly over multi-byte ones. Running off the text gives
// 0, which a caller cannot tell from a true position 0.
int ScintillaView::PositionRelative(int pos, int characters) const { return int(Send(B::SCI_POSITIONRELATIVE, (unsigned long)std::max(0, pos), characters)); }
int ScintillaView::PositionBefore(int pos) const { return int(Send(B::SCI_POSITIONBEFORE, (unsigned long)std::max(0, pos))); }
int ScintillaView::PositionAfter(int pos) const { return int(Send(B::SCI_POSITIONAFTER, (unsigned long)std::max(0, pos))); }
// x is cast through long, not raised to 0, because a drag can leave the text area on the left and
// give a negative x.
int ScintillaView::PositionFromPoint(int x, int y) const { return int(Send(B::SCI_POSITIONFROMPOINT, (unsigned long)(long)x, y)); }
int ScintillaView::PositionFromPointClose(int x, int y) const { return int(Send(B::SCI_POSITIONFROMPOINTCLOSE, (unsigned long)(long)x, y)); }
// The position travels in the second argument; the first is unused by this message.
int ScintillaView::PointXFromPosition(int pos) const { return int(Send(B::SCI_POINTXFROMPOSITION, 0, pos)); }
int ScintillaView::PointYFromPosition(int pos) const { return int(Send(B::SCI_POINTYFROMPOSITION, 0, pos)); }
int ScintillaView::TextHeight(int line) const { return int(Send(B::SCI_TEXTHEIGHT, (unsigned long)std::max(0, line))); }
// With only set, the search runs over word characters alone; otherwise it runs over characters of
// the same class as those next to pos, such as a stretch of punctuation.
int ScintillaView::WordStartPosition(int pos, bool only) const { return int(Send(B::SCI_WORDSTARTPOSITION, (unsigned long)std::max(0, pos), only ? 1 : 0)); }
int ScintillaView::WordEndPosition(int pos, bool only) const { return int(Send(B::SCI_WORDENDPOSITION, (unsigned long)std::max(0, pos), only ? 1 : 0)); }

// Caret, selection and scrolling

int ScintillaView::GetCurrentPos() const { return int(Send(B::SCI_GETCURRENTPOS)); }
// The anchor stays, so this can create a selection: with the anchor at 3, moving to 7 selects 3 to
// 7. It does not scroll; GotoPos drops the selection and scrolls the caret into view.
void ScintillaView::SetCurrentPos(int pos) { Send(B::SCI_SETCURRENTPOS, (unsigned long)std::max(0, pos)); }
int ScintillaView::GetAnchor() const { return int(Send(B::SCI_GETANCHOR)); }
void ScintillaView::SetAnchor(int pos) { Send(B::SCI_SETANCHOR, (unsigned long)std::max(0, pos)); }
void ScintillaView::GotoPos(int pos) { Send(B::SCI_GOTOPOS, (unsigned long)std::max(0, pos)); }
void ScintillaView::GotoLine(int line) { Send(B::SCI_GOTOLINE, (unsigned long)std::max(0, line)); }
// Negative values pass through on purpose: a caret of -1 means the end of the text, and an anchor
// of -1 means no selection, just the caret.
void ScintillaView::SetSel(int anchor, int caret) { Send(B::SCI_SETSEL, (unsigned long)(long)anchor, caret); }
void ScintillaView::SetEmptySelection(int pos) { Send(B::SCI_SETEMPTYSELECTION, (unsigned long)std::max(0, pos)); }
// The lower of anchor and caret, whichever way the selection was made.
int ScintillaView::GetSelectionStart() const { return int(Send(B::SCI_GETSELECTIONSTART)); }
int ScintillaView::GetSelectionEnd() const { return int(Send(B::SCI_GETSELECTIONEND)); }
void ScintillaView::ScrollCaret() { Send(B::SCI_SCROLLCARET); }
// Also unfolds the line if it is hidden, which ScrollCaret does not do.
void ScintillaView::EnsureVisibleEnforcePolicy(int line) { Send(B::SCI_ENSUREVISIBLEENFORCEPOLICY, (unsigned long)std::max(0, line)); }
// Counts display lines, which differ from text lines once wrapping or folding is in use.
int ScintillaView::GetFirstVisibleLine() const { return int(Send(B::SCI_GETFIRSTVISIBLELINE)); }
void ScintillaView::SetFirstVisibleLine(int line) { Send(B::SCI_SETFIRSTVISIBLELINE, (unsigned long)std::max(0, line)); }
int ScintillaView::LinesOnScreen() const { return int(Send(B::SCI_LINESONSCREEN)); }
void ScintillaView::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

// Styling

void ScintillaView::SetLexerContainer() { Send(B::SCI_SETLEXER, B::SCLEX_CONTAINER); }
// Sets the place where the next SetStyling begins. Each SetStyling moves it on: after
// StartStyling(10), SetStyling(4, a) covers 10 to 13, SetStyling(3, b) covers 14 to 16, and
// GetEndStyled gives 17.
void ScintillaView::StartStyling(int pos) { Send(B::SCI_STARTSTYLING, (unsigned long)std::max(0, pos), 0); }
void ScintillaView::SetStyling(int length, int style) { Send(B::SCI_SETSTYLING, (unsigned long)std::max(0, length), style); }
int ScintillaView::GetEndStyled() const { return int(Send(B::SCI_GETENDSTYLED)); }
int ScintillaView::GetStyleAt(int pos) const { return int(Send(B::SCI_GETSTYLEAT, (unsigned long)std::max(0, pos))); }
void ScintillaView::SetLineState(int line, int state) { Send(B::SCI_SETLINESTATE, (unsigned long)std::max(0, line), state); }
int ScintillaView::GetLineState(int line) const { return int(Send(B::SCI_GETLINESTATE, (unsigned long)std::max(0, line))); }
// Copies STYLE_DEFAULT over all other styles. Set up the default first, call this, then set the
// individual styles; anything set on them earlier is lost.
void ScintillaView::StyleClearAll() { Send(B::SCI_STYLECLEARALL); }
void ScintillaView::StyleSetFont(int style, const std::string& name) { SendText(B::SCI_STYLESETFONT, (unsigned long)style, name); }
void ScintillaView::StyleSetSize(int style, int points) { Send(B::SCI_STYLESETSIZE, (unsigned long)style, points); }
void ScintillaView::StyleSetBold(int style, bool bold) { Send(B::SCI_STYLESETBOLD, (unsigned long)style, bold ? 1 : 0); }
void ScintillaView::StyleSetItalic(int style, bool italic) { Send(B::SCI_STYLESETITALIC, (unsigned long)style, italic ? 1 : 0); }
void ScintillaView::StyleSetUnderline(int style, bool on) { Send(B::SCI_STYLESETUNDERLINE, (unsigned long)style, on ? 1 : 0); }
// Scintilla also keeps red in the low byte, so the value needs no reordering. The mask here and in
// the other colour setters drops whatever lies above the 24 colour bits.
void ScintillaView::StyleSetFore(int style, int rgb) { Send(B::SCI_STYLESETFORE, (unsigned long)style, rgb & 0xFFFFFF); }
void ScintillaView::StyleSetBack(int style, int rgb) { Send(B::SCI_STYLESETBACK, (unsigned long)style, rgb & 0xFFFFFF); }
void ScintillaView::StyleSetCase(int style, int caseMode) { Send(B::SCI_STYLESETCASE, (unsigned long)style, caseMode); }
int ScintillaView::StyleGetFore(int style) const { return int(Send(B::SCI_STYLEGETFORE, (unsigned long)style)); }
int ScintillaView::StyleGetBack(int style) const { return int(Send(B::SCI_STYLEGETBACK, (unsigned long)style)); }
int ScintillaView::StyleGetCase(int style) const { return static_cast<int>(Send(B::SCI_STYLEGETCASE, (unsigned long)style)); }
bool ScintillaView::StyleGetBold(int style) const { return Send(B::SCI_STYLEGETBOLD, (unsigned long)style) != 0; }
// With use false the colour is ignored.
void ScintillaView::SetSelBack(bool use, int rgb) { Send(B::SCI_SETSELBACK, use ? 1 : 0, rgb & 0xFFFFFF); }
void ScintillaView::SetSelFore(bool use, int rgb) { Send(B::SCI_SETSELFORE, use ? 1 : 0, rgb & 0xFFFFFF); }
void ScintillaView::SetCaretFore(int rgb) { Send(B::SCI_SETCARETFORE, (unsigned long)(rgb & 0xFFFFFF)); }
int ScintillaView::TextWidth(int style, const std::string& text) const { return int(SendText(B::SCI_TEXTWIDTH, (unsigned long)style, text)); }

// Margins

void ScintillaView::SetMarginType(int margin, int type) { Send(B::SCI_SETMARGINTYPEN, (unsigned long)margin, type); }
void ScintillaView::SetMarginWidth(int margin, int pixels) { Send(B::SCI_SETMARGINWIDTHN, (unsigned long)margin, pixels); }
int ScintillaView::GetMarginWidth(int margin) const { return int(Send(B::SCI_GETMARGINWIDTHN, (unsigned long)margin)); }
// Bit n lets marker n show in this margin: a mask of 5 shows markers 0 and 2.
void ScintillaView::SetMarginMask(int margin, int mask) { Send(B::SCI_SETMARGINMASKN, (unsigned long)margin, mask); }
void ScintillaView::SetMarginSensitive(int margin, bool on) { Send(B::SCI_SETMARGINSENSITIVEN, (unsigned long)margin, on ? 1 : 0); }

// Markers

void ScintillaView::MarkerDefine(int marker, int symbol) { Send(B::SCI_MARKERDEFINE, (unsigned long)marker, symbol); }
void ScintillaView::MarkerSetFore(int marker, int rgb) { Send(B::SCI_MARKERSETFORE, (unsigned long)marker, rgb & 0xFFFFFF); }
void ScintillaView::MarkerSetBack(int marker, int rgb) { Send(B::SCI_MARKERSETBACK, (unsigned long)marker, rgb & 0xFFFFFF); }
void ScintillaView::MarkerSetAlpha(int marker, int alpha) { Send(B::SCI_MARKERSETALPHA, (unsigned long)marker, alpha); }
// The result is a handle for this one marker, not the marker number. The range test gives lines
// outside the text the same -1 that Scintilla uses for failure.
int ScintillaView::MarkerAdd(int line, int marker) {
  if (line < 0 || line >= GetLineCount()) return -1;
  return int(Send(B::SCI_MARKERADD, (unsigned long)line, marker));
}
// A negative line is skipped, not raised to 0, which would remove a marker from the first line.
void ScintillaView::MarkerDelete(int line, int marker) {
  if (line >= 0) Send(B::SCI_MARKERDELETE, (unsigned long)line, marker);
}
void ScintillaView::MarkerDeleteAll(int marker) { Send(B::SCI_MARKERDELETEALL, (unsigned long)(long)marker); }
// Bit n stands for marker n, so test with 1 << marker. A negative line has no markers.
int ScintillaView::MarkerGet(int line) const { return line < 0 ? 0 : int(Send(B::SCI_MARKERGET, (unsigned long)line)); }
// The search includes the given line, so going on from a hit means passing the hit plus 1.
int ScintillaView::MarkerNext(int line, int mask) const { return int(Send(B::SCI_MARKERNEXT, (unsigned long)std::max(0, line), mask)); }
int ScintillaView::MarkerPrevious(int line, int mask) const {
  return line < 0 ? -1 : int(Send(B::SCI_MARKERPREVIOUS, (unsigned long)line, mask));
}

// Indicators

void ScintillaView::IndicSetStyle(int i, int style) { Send(B::SCI_INDICSETSTYLE, (unsigned long)i, style); }
void ScintillaView::IndicSetFore(int i, int rgb) { Send(B::SCI_INDICSETFORE, (unsigned long)i, rgb & 0xFFFFFF); }
void ScintillaView::IndicSetAlpha(int i, int alpha) { Send(B::SCI_INDICSETALPHA, (unsigned long)i, alpha); }
void ScintillaView::IndicSetOutlineAlpha(int i, int alpha) { Send(B::SCI_INDICSETOUTLINEALPHA, (unsigned long)i, alpha); }
void ScintillaView::IndicSetUnder(int i, bool under) { Send(B::SCI_INDICSETUNDER, (unsigned long)i, under ? 1 : 0); }
void ScintillaView::SetIndicatorCurrent(int i) { Send(B::SCI_SETINDICATORCURRENT, (unsigned long)i); }
// Works on the indicator chosen by the last SetIndicatorCurrent, so that call must come first;
// IndicatorClearRange depends on it in the same way.
void ScintillaView::IndicatorFillRange(int pos, int length) {
  if (length > 0) Send(B::SCI_INDICATORFILLRANGE, (unsigned long)std::max(0, pos), length);
}
void ScintillaView::IndicatorClearRange(int pos, int length) {
  if (length > 0) Send(B::SCI_INDICATORCLEARRANGE, (unsigned long)std::max(0, pos), length);
}
int ScintillaView::IndicatorValueAt(int i, int pos) const { return int(Send(B::SCI_INDICATORVALUEAT, (unsigned long)i, pos)); }

// Call tips and dwell

void ScintillaView::CallTipShow(int pos, const std::string& text) { SendText(B::SCI_CALLTIPSHOW, (unsigned long)std::max(0, pos), text); }
void ScintillaView::CallTipCancel() { Send(B::SCI_CALLTIPCANCEL); }
bool ScintillaView::CallTipActive() const { return Send(B::SCI_CALLTIPACTIVE) != 0; }
// Makes call tips use STYLE_CALLTIP instead of STYLE_DEFAULT.
void ScintillaView::CallTipUseStyle(int tabSize) { Send(B::SCI_CALLTIPUSESTYLE, (unsigned long)tabSize); }
void ScintillaView::CallTipSetBack(int rgb) { Send(B::SCI_CALLTIPSETBACK, (unsigned long)(rgb & 0xFFFFFF)); }
void ScintillaView::CallTipSetFore(int rgb) { Send(B::SCI_CALLTIPSETFORE, (unsigned long)(rgb & 0xFFFFFF)); }
void ScintillaView::SetMouseDwellTime(int ms) { Send(B::SCI_SETMOUSEDWELLTIME, (unsigned long)std::max(0, ms)); }

// Zoom

void ScintillaView::SetZoom(int zoom) { Send(B::SCI_SETZOOM, (unsigned long)(long)zoom); }
int ScintillaView::GetZoom() const { return int(Send(B::SCI_GETZOOM)); }

// Searching

void ScintillaView::SetTargetStart(int pos) { Send(B::SCI_SETTARGETSTART, (unsigned long)ClampPosition(pos)); }
void ScintillaView::SetTargetEnd(int pos) { Send(B::SCI_SETTARGETEND, (unsigned long)ClampPosition(pos)); }
// Both ends are held to the text, but their order is kept: a start beyond the end makes
// SearchInTarget search backwards.
void ScintillaView::SetTargetRange(int start, int end) {
  Send(B::SCI_SETTARGETRANGE, (unsigned long)ClampPosition(start), ClampPosition(end));
}
int ScintillaView::GetTargetStart() const { return int(Send(B::SCI_GETTARGETSTART)); }
int ScintillaView::GetTargetEnd() const { return int(Send(B::SCI_GETTARGETEND)); }
void ScintillaView::SetSearchFlags(int flags) { Send(B::SCI_SETSEARCHFLAGS, (unsigned long)flags); }
// On a hit Scintilla narrows the target to the match, so GetTargetEnd gives its end and the range
// must be set again before the next search. An empty text counts as not found, which keeps a
// search loop from matching without moving on.
int ScintillaView::SearchInTarget(const std::string& text) {
  if (text.empty()) return -1;
  return int(SendText(B::SCI_SEARCHINTARGET, text.size(), text));
}
// Inserts the text literally, and an empty one deletes the target. The target then covers the new
// text: replacing the match 4 to 5 with "bb" returns 2 and leaves the target at 4 to 6, so the
// next search starts at 6, past the replacement.
int ScintillaView::ReplaceTarget(const std::string& text) {
  return int(Sci(widget_)->SendScintilla(B::SCI_REPLACETARGET, uintptr_t(text.size()), text.c_str()));
}

// Options

void ScintillaView::SetCodePage(int codePage) { Send(B::SCI_SETCODEPAGE, (unsigned long)codePage); }
void ScintillaView::SetTabWidth(int width) { Send(B::SCI_SETTABWIDTH, (unsigned long)width); }
// An indent of 0 means the same as the tab width.
void ScintillaView::SetIndent(int indent) { Send(B::SCI_SETINDENT, (unsigned long)indent); }
void ScintillaView::SetUseTabs(bool useTabs) { Send(B::SCI_SETUSETABS, useTabs ? 1 : 0); }
void ScintillaView::SetTabIndents(bool on) { Send(B::SCI_SETTABINDENTS, on ? 1 : 0); }
void ScintillaView::SetBackspaceUnindents(bool on) { Send(B::SCI_SETBACKSPACEUNINDENTS, on ? 1 : 0); }
void ScintillaView::SetWrapMode(int mode) { Send(B::SCI_SETWRAPMODE, (unsigned long)mode); }
// Trades memory for speed: the more line layouts are kept, the fewer are measured again when
// painting or wrapping.
void ScintillaView::SetLayoutCache(int mode) { Send(B::SCI_SETLAYOUTCACHE, (unsigned long)mode); }
int ScintillaView::GetWrapMode() const { return int(Send(B::SCI_GETWRAPMODE)); }
void ScintillaView::SetWrapVisualFlags(int flags) { Send(B::SCI_SETWRAPVISUALFLAGS, (unsigned long)flags); }
void ScintillaView::SetWrapIndentMode(int mode) { Send(B::SCI_SETWRAPINDENTMODE, (unsigned long)mode); }
void ScintillaView::SetWrapStartIndent(int indent) { Send(B::SCI_SETWRAPSTARTINDENT, (unsigned long)indent); }
// Affects only line ends typed from now on; those already in the text change through ConvertEols,
// so switching a document over takes both calls.
void ScintillaView::SetEolMode(int mode) { Send(B::SCI_SETEOLMODE, (unsigned long)mode); }
void ScintillaView::ConvertEols(int mode) { Send(B::SCI_CONVERTEOLS, (unsigned long)mode); }
void ScintillaView::UsePopUp(bool on) { Send(B::SCI_USEPOPUP, on ? 1 : 0); }

}  // namespace plat
