// The one typed wrapper around the Scintilla code editor's messages. Nothing
// else in the system sends raw messages to the editor: every message the
// editor code uses has a method here, named after the message.
//
// Positions are byte offsets into the editor's UTF-8 text, lines count from
// 0, colours are plat::Rgb values (red in the low byte). Notifications are
// delivered synchronously to the notify handler while Scintilla handles the
// user's action; the handler must not wait for window events.
#pragma once
#include <functional>
#include <string>

class QObject;
class QWidget;

namespace plat {

// Scintilla's own numbers for the constants the editor code uses.
namespace sci {
enum : int {
  // notification codes
  SCN_STYLENEEDED = 2000, SCN_CHARADDED = 2001, SCN_MODIFIED = 2008, SCN_UPDATEUI = 2007,
  SCN_MARGINCLICK = 2010, SCN_DWELLSTART = 2016, SCN_DWELLEND = 2017, SCN_ZOOM = 2018,
  SCN_FOCUSIN = 2028, SCN_FOCUSOUT = 2029,
  // modification flags
  SC_MOD_INSERTTEXT = 0x1, SC_MOD_DELETETEXT = 0x2, SC_MOD_CHANGESTYLE = 0x4, SC_PERFORMED_USER = 0x10,
  SC_PERFORMED_UNDO = 0x20, SC_PERFORMED_REDO = 0x40, SC_MOD_BEFOREDELETE = 0x800, SC_STARTACTION = 0x2000,
  // key modifiers in notifications
  SCMOD_SHIFT = 1, SCMOD_CTRL = 2, SCMOD_ALT = 4,
  // styles
  STYLE_DEFAULT = 32, STYLE_LINENUMBER = 33, STYLE_CALLTIP = 38,
  SC_CASE_MIXED = 0, SC_CASE_UPPER = 1, SC_CASE_LOWER = 2,
  // markers
  SC_MARK_CIRCLE = 0, SC_MARK_ROUNDRECT = 1, SC_MARK_ARROW = 2, SC_MARK_SMALLRECT = 3,
  SC_MARK_SHORTARROW = 4, SC_MARK_EMPTY = 5, SC_MARK_BACKGROUND = 22, SC_MARK_CHARACTER = 10000,
  // margins
  SC_MARGIN_SYMBOL = 0, SC_MARGIN_NUMBER = 1,
  // indicators
  INDIC_PLAIN = 0, INDIC_SQUIGGLE = 1, INDIC_HIDDEN = 5, INDIC_BOX = 6, INDIC_ROUNDBOX = 7, INDIC_STRAIGHTBOX = 8,
  INDIC_FULLBOX = 16,
  // search flags
  SCFIND_WHOLEWORD = 2, SCFIND_MATCHCASE = 4, SCFIND_WORDSTART = 0x00100000,
  SCFIND_REGEXP = 0x00200000, SCFIND_POSIX = 0x00400000,
  // wrapping
  SC_WRAP_NONE = 0, SC_WRAP_WORD = 1, SC_WRAP_CHAR = 2,
  SC_WRAPVISUALFLAG_NONE = 0, SC_WRAPVISUALFLAG_END = 1, SC_WRAPVISUALFLAG_START = 2,
  SC_WRAPVISUALFLAG_MARGIN = 4,
  SC_WRAPINDENT_FIXED = 0, SC_WRAPINDENT_SAME = 1, SC_WRAPINDENT_INDENT = 2,
  // line layouts kept between paints
  SC_CACHE_NONE = 0, SC_CACHE_CARET = 1, SC_CACHE_PAGE = 2, SC_CACHE_DOCUMENT = 3,
  // line ends
  SC_EOL_CRLF = 0, SC_EOL_CR = 1, SC_EOL_LF = 2,
  SC_CP_UTF8 = 65001,
};
}  // namespace sci

// One notification, with the fields its code fills.
struct SciNotification {
  int code = 0;              // sci::SCN_...
  int position = -1;         // MODIFIED, MARGINCLICK, DWELLSTART/END, STYLENEEDED
  int modifiers = 0;         // MARGINCLICK: sci::SCMOD_...
  int margin = -1;           // MARGINCLICK
  int ch = 0;                // CHARADDED: the character (Unicode code point)
  int modificationType = 0;  // MODIFIED: sci::SC_MOD_... flags
  int length = 0;            // MODIFIED: bytes inserted or deleted
  int linesAdded = 0;        // MODIFIED
  int line = 0;              // MODIFIED
  int x = 0, y = 0;          // DWELLSTART/END: mouse place in the editor
  int updated = 0;           // UPDATEUI
};

// Mouse and context-menu messages of the editor, offered before Scintilla
// sees them. The handler returns true to keep a message from Scintilla.
struct SciMouse {
  enum Kind { Move, LeftDown, LeftUp, ContextMenu, CaptureLost } kind = Move;
  int x = 0, y = 0;        // in the editor's text area (may be negative while dragging)
  bool byKeyboard = false; // ContextMenu asked for with the keyboard
};

// A key pressed in the editor, offered before Scintilla handles it (the
// handler cannot keep it from Scintilla).
struct SciKey {
  // It types its text: printable characters without Ctrl, Alt or Meta.
  bool typesText = false;
};

class ScintillaView {
 public:
  explicit ScintillaView(QWidget* editor);
  ~ScintillaView();
  ScintillaView(const ScintillaView&) = delete;
  ScintillaView& operator=(const ScintillaView&) = delete;

  QWidget* Widget() const { return widget_; }

  // Notifications and mouse messages (see above); an empty function removes.
  void SetNotifyHandler(std::function<void(const SciNotification&)> handler);
  void SetMouseHandler(std::function<bool(const SciMouse&)> handler);
  void SetKeyHandler(std::function<void(const SciKey&)> handler);

  // Text
  void SetText(const std::string& utf8);      // SCI_SETTEXT, NUL bytes included
  std::string GetText() const;                // SCI_GETTEXT (the whole text)
  int GetLength() const;                      // SCI_GETLENGTH
  int ClampPosition(int pos) const;           // a position held to 0 .. GetLength()
  int GetCharAt(int pos) const;               // SCI_GETCHARAT (a byte, 0..255)
  std::string GetTextRange(int start, int end) const; // SCI_GETTEXTRANGE
  std::string GetLine(int line) const;        // SCI_GETLINE (with its line end)
  std::string GetSelText() const;             // SCI_GETSELTEXT
  void ClearAll();                            // SCI_CLEARALL
  void AppendText(const std::string& utf8);   // SCI_APPENDTEXT
  void InsertText(int pos, const std::string& utf8); // SCI_INSERTTEXT (-1: at the caret)
  void AddText(const std::string& utf8);      // SCI_ADDTEXT (at the caret, caret after)
  void ReplaceSel(const std::string& utf8);   // SCI_REPLACESEL
  void DeleteRange(int pos, int length);      // SCI_DELETERANGE
  void SetReadOnly(bool readOnly);            // SCI_SETREADONLY
  bool GetReadOnly() const;                   // SCI_GETREADONLY
  bool GetModify() const;                     // SCI_GETMODIFY
  void SetSavePoint();                        // SCI_SETSAVEPOINT

  // Undo
  void EmptyUndoBuffer();                     // SCI_EMPTYUNDOBUFFER
  void BeginUndoAction();                     // SCI_BEGINUNDOACTION
  void EndUndoAction();                       // SCI_ENDUNDOACTION
  void Undo();                                // SCI_UNDO
  void Redo();                                // SCI_REDO
  bool CanUndo() const;                       // SCI_CANUNDO
  bool CanRedo() const;                       // SCI_CANREDO

  // Clipboard commands
  void Cut();                                 // SCI_CUT
  void Copy();                                // SCI_COPY
  void Paste();                               // SCI_PASTE
  bool CanPaste() const;                      // SCI_CANPASTE
  void SelectAll();                           // SCI_SELECTALL

  // Lines and positions
  int GetLineCount() const;                   // SCI_GETLINECOUNT
  int LineFromPosition(int pos) const;        // SCI_LINEFROMPOSITION
  int PositionFromLine(int line) const;       // SCI_POSITIONFROMLINE
  int GetLineEndPosition(int line) const;     // SCI_GETLINEENDPOSITION
  int LineLength(int line) const;             // SCI_LINELENGTH (with the line end)
  int GetLineIndentation(int line) const;     // SCI_GETLINEINDENTATION
  void SetLineIndentation(int line, int indent); // SCI_SETLINEINDENTATION
  int GetLineIndentPosition(int line) const;  // SCI_GETLINEINDENTPOSITION
  int GetColumn(int pos) const;               // SCI_GETCOLUMN
  int PositionRelative(int pos, int characters) const; // SCI_POSITIONRELATIVE
  int PositionBefore(int pos) const;          // SCI_POSITIONBEFORE
  int PositionAfter(int pos) const;           // SCI_POSITIONAFTER
  int PositionFromPoint(int x, int y) const;  // SCI_POSITIONFROMPOINT
  int PositionFromPointClose(int x, int y) const; // SCI_POSITIONFROMPOINTCLOSE (-1 off text)
  int PointXFromPosition(int pos) const;      // SCI_POINTXFROMPOSITION
  int PointYFromPosition(int pos) const;      // SCI_POINTYFROMPOSITION
  int TextHeight(int line) const;             // SCI_TEXTHEIGHT
  int WordStartPosition(int pos, bool onlyWordChars) const; // SCI_WORDSTARTPOSITION
  int WordEndPosition(int pos, bool onlyWordChars) const;   // SCI_WORDENDPOSITION

  // Caret, selection and scrolling
  int GetCurrentPos() const;                  // SCI_GETCURRENTPOS
  void SetCurrentPos(int pos);                // SCI_SETCURRENTPOS
  int GetAnchor() const;                      // SCI_GETANCHOR
  void SetAnchor(int pos);                    // SCI_SETANCHOR
  void GotoPos(int pos);                      // SCI_GOTOPOS
  void GotoLine(int line);                    // SCI_GOTOLINE
  void SetSel(int anchor, int caret);         // SCI_SETSEL (caret -1: to the end)
  void SetEmptySelection(int pos);            // SCI_SETEMPTYSELECTION
  int GetSelectionStart() const;              // SCI_GETSELECTIONSTART
  int GetSelectionEnd() const;                // SCI_GETSELECTIONEND
  void ScrollCaret();                         // SCI_SCROLLCARET
  void EnsureVisibleEnforcePolicy(int line);  // SCI_ENSUREVISIBLEENFORCEPOLICY
  int GetFirstVisibleLine() const;            // SCI_GETFIRSTVISIBLELINE
  void SetFirstVisibleLine(int line);         // SCI_SETFIRSTVISIBLELINE
  int LinesOnScreen() const;                  // SCI_LINESONSCREEN
  void SetFocus();                            // the editor takes the keyboard focus

  // Styling by the caller (the container lexer)
  void SetLexerContainer();                   // SCI_SETLEXER 0 (SCLEX_CONTAINER)
  void StartStyling(int pos);                 // SCI_STARTSTYLING
  void SetStyling(int length, int style);     // SCI_SETSTYLING
  int GetEndStyled() const;                   // SCI_GETENDSTYLED
  int GetStyleAt(int pos) const;              // SCI_GETSTYLEAT
  void SetLineState(int line, int state);     // SCI_SETLINESTATE
  int GetLineState(int line) const;           // SCI_GETLINESTATE
  void StyleClearAll();                       // SCI_STYLECLEARALL
  void StyleSetFont(int style, const std::string& name); // SCI_STYLESETFONT
  void StyleSetSize(int style, int points);   // SCI_STYLESETSIZE
  void StyleSetBold(int style, bool bold);    // SCI_STYLESETBOLD
  void StyleSetItalic(int style, bool italic); // SCI_STYLESETITALIC
  void StyleSetUnderline(int style, bool on); // SCI_STYLESETUNDERLINE
  void StyleSetFore(int style, int rgb);      // SCI_STYLESETFORE
  void StyleSetBack(int style, int rgb);      // SCI_STYLESETBACK
  void StyleSetCase(int style, int caseMode); // SCI_STYLESETCASE
  int StyleGetFore(int style) const;          // SCI_STYLEGETFORE
  int StyleGetBack(int style) const;          // SCI_STYLEGETBACK
  bool StyleGetBold(int style) const;         // SCI_STYLEGETBOLD
  int StyleGetCase(int style) const;          // SCI_STYLEGETCASE
  void SetSelBack(bool use, int rgb);         // SCI_SETSELBACK
  void SetSelFore(bool use, int rgb);         // SCI_SETSELFORE
  void SetCaretFore(int rgb);                 // SCI_SETCARETFORE
  int TextWidth(int style, const std::string& text) const; // SCI_TEXTWIDTH

  // Margins
  void SetMarginType(int margin, int type);   // SCI_SETMARGINTYPEN
  void SetMarginWidth(int margin, int pixels); // SCI_SETMARGINWIDTHN
  int GetMarginWidth(int margin) const;       // SCI_GETMARGINWIDTHN
  void SetMarginMask(int margin, int mask);   // SCI_SETMARGINMASKN
  void SetMarginSensitive(int margin, bool sensitive); // SCI_SETMARGINSENSITIVEN

  // Markers
  void MarkerDefine(int marker, int symbol);  // SCI_MARKERDEFINE
  void MarkerSetFore(int marker, int rgb);    // SCI_MARKERSETFORE
  void MarkerSetBack(int marker, int rgb);    // SCI_MARKERSETBACK
  void MarkerSetAlpha(int marker, int alpha); // SCI_MARKERSETALPHA
  int MarkerAdd(int line, int marker);        // SCI_MARKERADD (a handle, -1 on failure)
  void MarkerDelete(int line, int marker);    // SCI_MARKERDELETE (marker -1: all on the line)
  void MarkerDeleteAll(int marker);           // SCI_MARKERDELETEALL (-1: every marker)
  int MarkerGet(int line) const;              // SCI_MARKERGET (mask of the line's markers)
  int MarkerNext(int line, int mask) const;   // SCI_MARKERNEXT (-1 when none)
  int MarkerPrevious(int line, int mask) const; // SCI_MARKERPREVIOUS

  // Indicators
  void IndicSetStyle(int indicator, int style); // SCI_INDICSETSTYLE
  void IndicSetFore(int indicator, int rgb);  // SCI_INDICSETFORE
  void IndicSetAlpha(int indicator, int alpha); // SCI_INDICSETALPHA
  void IndicSetOutlineAlpha(int indicator, int alpha); // SCI_INDICSETOUTLINEALPHA
  void IndicSetUnder(int indicator, bool under); // SCI_INDICSETUNDER
  void SetIndicatorCurrent(int indicator);    // SCI_SETINDICATORCURRENT
  void IndicatorFillRange(int pos, int length); // SCI_INDICATORFILLRANGE
  void IndicatorClearRange(int pos, int length); // SCI_INDICATORCLEARRANGE
  int IndicatorValueAt(int indicator, int pos) const; // SCI_INDICATORVALUEAT

  // Call tips and dwell
  void CallTipShow(int pos, const std::string& text); // SCI_CALLTIPSHOW
  void CallTipCancel();                       // SCI_CALLTIPCANCEL
  bool CallTipActive() const;                 // SCI_CALLTIPACTIVE
  void CallTipUseStyle(int tabSize);          // SCI_CALLTIPUSESTYLE
  void CallTipSetBack(int rgb);               // SCI_CALLTIPSETBACK
  void CallTipSetFore(int rgb);               // SCI_CALLTIPSETFORE
  void SetMouseDwellTime(int ms);             // SCI_SETMOUSEDWELLTIME

  // Zoom
  void SetZoom(int zoom);                     // SCI_SETZOOM
  int GetZoom() const;                        // SCI_GETZOOM

  // Searching in the target range
  void SetTargetStart(int pos);               // SCI_SETTARGETSTART
  void SetTargetEnd(int pos);                 // SCI_SETTARGETEND
  void SetTargetRange(int start, int end);    // SCI_SETTARGETRANGE
  int GetTargetStart() const;                 // SCI_GETTARGETSTART
  int GetTargetEnd() const;                   // SCI_GETTARGETEND
  void SetSearchFlags(int flags);             // SCI_SETSEARCHFLAGS (sci::SCFIND_...)
  int SearchInTarget(const std::string& text); // SCI_SEARCHINTARGET (-1 when not found)
  int ReplaceTarget(const std::string& text); // SCI_REPLACETARGET (length of the replacement)

  // Options
  void SetCodePage(int codePage);             // SCI_SETCODEPAGE
  void SetTabWidth(int width);                // SCI_SETTABWIDTH
  void SetIndent(int indent);                 // SCI_SETINDENT
  void SetUseTabs(bool useTabs);              // SCI_SETUSETABS
  void SetTabIndents(bool on);                // SCI_SETTABINDENTS
  void SetBackspaceUnindents(bool on);        // SCI_SETBACKSPACEUNINDENTS
  void SetWrapMode(int mode);                 // SCI_SETWRAPMODE
  int GetWrapMode() const;                    // SCI_GETWRAPMODE
  void SetWrapVisualFlags(int flags);         // SCI_SETWRAPVISUALFLAGS
  void SetWrapIndentMode(int mode);           // SCI_SETWRAPINDENTMODE
  void SetWrapStartIndent(int indent);        // SCI_SETWRAPSTARTINDENT
  void SetEolMode(int mode);                  // SCI_SETEOLMODE
  void ConvertEols(int mode);                 // SCI_CONVERTEOLS
  void UsePopUp(bool on);                     // SCI_USEPOPUP (Scintilla's own context menu)
  void SetLayoutCache(int mode);              // SCI_SETLAYOUTCACHE (sci::SC_CACHE_...)

  // Internal: called by the editor widget.
  void Notify(const SciNotification& n);
  bool Mouse(const SciMouse& m);
  void Key(const SciKey& k);

 private:
  long Send(unsigned msg, unsigned long w = 0, long l = 0) const;
  long SendText(unsigned msg, unsigned long w, const std::string& text) const;
  QWidget* widget_;
  QObject* context_;  // owns the signal connections
  std::function<void(const SciNotification&)> notify_;
  std::function<bool(const SciMouse&)> mouse_;
  std::function<void(const SciKey&)> key_;
};

// The wrapper of the Scintilla control with that number (CreateScintilla),
// or nullptr when there is none.
ScintillaView* Scintilla(int id);

}  // namespace plat
