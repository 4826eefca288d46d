/*
 * Lets the user edit a working copy of the code styles in a dialog, shows the result on a sample
 * program, and copies it into CodeStyle on OK or Apply. ShowCodeAppearance builds the window on
 * first use and reloads the copy. HandleAppearanceEvent then changes the entry that AppearanceKind
 * selects and refreshes the controls and the preview from it. The code font stands outside this
 * scheme: ChooseCodeFont changes the shared setting at once, so Cancel does not bring the old font
 * back. Styling goes through the Appearance links where they are set, and through ApplyStyleTable
 * otherwise.
 */
#include "ide/code_appearance.h"

#include <charconv>
#include <vector>

#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/typing_aids.h"
#include "ide/windows.h"
#include "platform/scintilla_view.h"

using namespace plat;

AppearanceLinks Appearance;
CodeStyleEntry WorkingCodeStyle[kCodeStyleKinds];
int AppearanceKind = 0;

namespace {

// These number the kinds in a style table and in kKindNames. They are neither list rows nor
// Scintilla style numbers; the mapping functions below convert between the three.
constexpr int kBackgroundKind = 9;
constexpr int kLineNumberKind = 8;
constexpr int kTraceLineKind = 10;
constexpr int kBreakpointLineKind = 11;
constexpr int kSelectionKind = 12;
constexpr int kSubNameKind = 13;
constexpr int kHoverTipKind = 14;
constexpr int kDefaultHoverDelay = 600;

// Indexed by kind, not by list row: "Your SUB / FUNCTION names" is entry 13 here but is listed in
// row 8, right after the labels.
const char* const kKindNames[kCodeStyleKinds] = {
    "Normal text", "Reserved words (commands)", "Functions", "Comments", "Quoted text",
    "Numbers",     "Operators",                 "Labels",    "Line numbers", "Background",
    "Trace / step line", "Breakpoint line",     "Selected text", "Your SUB / FUNCTION names",
    "Hover value tip",
};

// The preview's sample program: segments between "~"; "n" is a line break,
// any other segment is a style digit and its text, "^" a double quote.
const char kSample[] =
    "1' Blink the LED and count~n"
    "~4SETPIN~0 GP25~6,~0 ~4DOUT~n"
    "~0count%~0 ~6=~0 ~30~n"
    "~4Do~n"
    "~0  ~5PIN~6(~0GP25~6)~0 ~6=~0 ~31~0 ~6-~0 ~5PIN~6(~0GP25~6)~n"
    "~0  ~4Inc~0 count%~n"
    "~0  ~8ShowCount~0 count%~n"
    "~0  ~4Pause~0 ~3500~n"
    "~4Loop~0 ~4Until~0 count% ~6>=~0 ~310~n"
    "~7Done:~n"
    "~4End~n"
    "~n"
    "~4Sub~0 ~8ShowCount~0 n%~n"
    "~0  ~4Print~0 ~2^Blinks: ^~6;~0 n%~6;~0 ~2^  ^~6;~0 ~5Time$~n"
    "~4End Sub";
// RenderPreview stops reading at this many segments, line breaks included, so a longer sample
// would lose its end.
constexpr int kMaxSampleSegments = 80;

// These three tests decide which controls a kind enables and which kinds get a Scintilla style of
// their own. Kind 8 has both colours but no word style; kinds 9 to 12 and 14 offer only a
// background.
bool HasWordStyle(int kind) { return (kind >= 0 && kind <= 7) || kind == kSubNameKind; }
bool HasTextColour(int kind) { return (kind >= 0 && kind <= 8) || kind == kSubNameKind; }
bool HasBackColour(int kind) { return (kind >= 8 && kind <= 12) || kind == kHoverTipKind; }

// Leaves no window behind when opening fails, so ShowCodeAppearance tests IsWindow again
// afterwards. The preview gets its fixed set-up here; its text and colours come later.
void MakeAppearanceWindow() {
  if (!OpenWindow(kAppearanceWindow, 0, 0, 730, 500, "Vantrel - Code Appearance",
                  WindowDialog | WindowHidden | WindowCentreParent,
                  IsWindow(kMainWindow) ? kMainWindow : -1))
    return;
  UseWindowControls(kAppearanceWindow);
  PlaceAtKeptPlace(kAppearanceWindow);
  // The list is wide enough for its longest name ("Your SUB / FUNCTION names").
  CreateListView(kAppearanceList, 10, 10, 250, 300, "Kind", 240, ListFullRowSelect);
  // Rows are filled through the same mapping that HandleAppearanceEvent uses to turn a click back
  // into a kind, so names and entries stay matched.
  for (int row = 0; row < kCodeStyleKinds; ++row)
    AddControlItem(kAppearanceList, -1, StyleItemName(AppearanceRowToKind(row)));
  CreateText(kAppearanceName, 275, 12, 440, 22, "");
  CreateButton(kAppearanceTextColour, 275, 42, 150, 26, "Text Colour...");
  CreateText(kAppearanceTextSwatch, 435, 44, 70, 22, "", TextBorder);
  CreateButton(kAppearanceBackColour, 275, 76, 150, 26, "Background Colour...");
  CreateText(kAppearanceBackSwatch, 435, 78, 70, 22, "", TextBorder);
  CreateCheckBox(kAppearanceBold, 275, 112, 90, 22, "Bold");
  CreateCheckBox(kAppearanceItalic, 375, 112, 90, 22, "Italic");
  CreateText(kAppearanceCapsLabel, 275, 146, 70, 20, "Capitals:");
  CreateComboBox(kAppearanceCaps, 350, 142, 155, 24);
  for (const char* item : {"As typed", "CAPITALS", "lower case"}) AddControlItem(kAppearanceCaps, -1, item);
  SetControlToolTip(kAppearanceCaps,
                    "How these words are shown while Capitalise Keywords As You Type is on (the file keeps what "
                    "you typed)");
  CreateText(kAppearanceFontLabel, 275, 180, 40, 20, "Font:");
  CreateText(kAppearanceFontText, 320, 180, 395, 20, "");
  CreateButton(kAppearanceChooseFont, 275, 206, 120, 26, "Choose Font...");
  SetControlToolTip(kAppearanceChooseFont, "A different font for this kind of word (the size stays the code font's)");
  CreateButton(kAppearanceUseCodeFont, 400, 206, 120, 26, "Use Code Font");
  CreateButton(kAppearanceCodeFont, 525, 206, 180, 26, "Code Font and Size...");
  SetControlToolTip(kAppearanceCodeFont, "The font and size for the whole code window (the same as Options > Font)");
  CreateText(kAppearanceSchemesLabel, 10, 318, 180, 20, "Ready-made colours:");
  CreateButton(kAppearanceLight, 10, 340, 85, 26, "Light");
  CreateButton(kAppearanceDark, 105, 340, 85, 26, "Dark");
  CreateScintilla(kAppearancePreview, 275, 245, 440, 205);
  CreateCheckBox(kAppearanceHover, 10, 376, 185, 22, "Hover values while paused");
  SetControlToolTip(kAppearanceHover, "Rest the mouse on a variable while the program is stopped: a tip shows its value");
  CreateText(kAppearanceDelayLabel, 10, 404, 78, 20, "after (ms):");
  CreateStringField(kAppearanceDelay, 90, 400, 80, 22, "", FieldNumeric);
  CreateButton(kAppearanceDefaults, 10, 462, 120, 28, "Defaults");
  SetControlToolTip(kAppearanceDefaults, "Vantrel's usual colours (the same as Light), every kind back to the code font");
  CreateButton(kAppearanceOk, 455, 462, 80, 28, "OK");
  CreateButton(kAppearanceCancel, 545, 462, 80, 28, "Cancel");
  CreateButton(kAppearanceApply, 635, 462, 80, 28, "Apply");

  // With the container lexer Scintilla does no colouring itself, so the styles RenderPreview lays
  // down are the ones shown. Markers 1 and 2 tint whole lines and are the breakpoint and trace
  // markers that ApplyStyleTable colours.
  if (ScintillaView* preview = Scintilla(kAppearancePreview)) {
    preview->SetCodePage(sci::SC_CP_UTF8);
    preview->SetLexerContainer();
    preview->SetMarginType(0, sci::SC_MARGIN_NUMBER);
    preview->SetMarginWidth(1, 0);
    preview->MarkerDefine(1, sci::SC_MARK_BACKGROUND);
    preview->MarkerDefine(2, sci::SC_MARK_BACKGROUND);
    preview->UsePopUp(false);
    preview->SetNotifyHandler([](const SciNotification&) { PreviewEditorCallback(); });
  }
  // Esc is the Cancel button, as in the system's other dialogs.
  AddKeyboardShortcut(kAppearanceWindow, KeyEscape, kAppearanceCancel);
}

// The number in the delay box, or the default for anything else.
int ReadDelayBox() {
  // The whole text must be a number from 100 to 3000. "250" gives 250, while an empty box, "12x",
  // "99" and "3001" each give 600, because from_chars must stop exactly at the end.
  std::string text = GetControlText(kAppearanceDelay);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 100 || value > 3000)
    return kDefaultHoverDelay;
  return value;
}

// Selects one row of the kinds list (any other selection cleared first).
void SelectKindRow(int row) {
  for (int r = 0; r < CountControlItems(kAppearanceList); ++r) SetControlItemState(kAppearanceList, r, 0);
  SetControlState(kAppearanceList, row);
}

std::string CodeFontText() { return CodeFontName + " " + std::to_string(CodeFontSize); }

}  // namespace

// Style numbers follow the editor's order, not the kinds': reserved words (kind 1) use style 4 and
// comments (kind 3) style 1. Kinds without a word style fall to 0, the normal text, so a caller
// must filter with HasWordStyle first or it would overwrite that style. The digits in kSample are
// these style numbers.
int KindToSciStyle(int kind) {
  switch (kind) {
    case 1: return 4;
    case 2: return 5;
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 6;
    case 7: return 7;
    case 13: return 8;
    default: return 0;
  }
}

// Kind 13 is slotted in at row 8, which pushes kinds 8 to 12 down one row: row 7 is kind 7, row 8
// is kind 13, row 9 is kind 8 and row 13 is kind 12. Row 14 matches its kind again.
int AppearanceRowToKind(int row) {
  if (row == 14) return 14;
  if (row == 8) return 13;
  return row > 8 ? row - 1 : row;
}

// The exact inverse of AppearanceRowToKind, for example kind 8 to row 9 and kind 13 to row 8. A
// change to one needs the same change in the other, or the list would select a different kind from
// the one being edited.
int KindToAppearanceRow(int kind) {
  if (kind == 14) return 14;
  if (kind == 13) return 8;
  return kind > 7 ? kind + 1 : kind;
}

// A kind outside the table gets the name of the selection entry, so the name array is not read
// past its ends.
std::string StyleItemName(int kind) {
  if (kind < 0 || kind >= kCodeStyleKinds) return kKindNames[kSelectionKind];
  return kKindNames[kind];
}

void PreviewEditorCallback() {}

// Needs a table with an entry for each of the kCodeStyleKinds kinds. A null view is ignored, which
// lets callers pass on a lookup result unchecked.
void ApplyStyleTable(ScintillaView* view, const CodeStyleEntry* table) {
  if (!view) return;
  // All word kinds share the background of kind 9. Their own backColour is not used here, which is
  // why the dialog offers them no background button.
  int back = table[kBackgroundKind].backColour;
  bool codeBold = (CodeFontStyle & FontBold) != 0, codeItalic = (CodeFontStyle & FontItalic) != 0;
  view->StyleSetFont(sci::STYLE_DEFAULT, CodeFontName);
  view->StyleSetSize(sci::STYLE_DEFAULT, CodeFontSize);
  view->StyleSetFore(sci::STYLE_DEFAULT, table[0].textColour);
  view->StyleSetBack(sci::STYLE_DEFAULT, back);
  view->StyleSetBold(sci::STYLE_DEFAULT, codeBold);
  view->StyleSetItalic(sci::STYLE_DEFAULT, codeItalic);
  // StyleClearAll copies the default style over the others, so the default has to be complete
  // before it, and the styles for single kinds must come after it or they would be wiped.
  view->StyleClearAll();
  for (int kind = 0; kind < kCodeStyleKinds; ++kind) {
    if (!HasWordStyle(kind)) continue;
    const CodeStyleEntry& e = table[kind];
    int style = KindToSciStyle(kind);
    view->StyleSetFont(style, e.fontName.empty() ? CodeFontName : e.fontName);
    view->StyleSetSize(style, CodeFontSize);
    view->StyleSetFore(style, e.textColour);
    view->StyleSetBack(style, back);
    // The code font's bold and italic are added to the entry's own: a kind can gain them but
    // cannot drop them while the code font has them.
    view->StyleSetBold(style, e.bold || codeBold);
    view->StyleSetItalic(style, e.italic || codeItalic);
    // With capitalising off the words show as they were typed.
    view->StyleSetCase(style, !AutoCaps         ? sci::SC_CASE_MIXED
                              : e.capitals == 1 ? sci::SC_CASE_UPPER
                              : e.capitals == 2 ? sci::SC_CASE_LOWER
                                                : sci::SC_CASE_MIXED);
  }
  view->StyleSetFore(sci::STYLE_LINENUMBER, table[kLineNumberKind].textColour);
  view->StyleSetBack(sci::STYLE_LINENUMBER, table[kLineNumberKind].backColour);
  // Marker 2 is the trace line and marker 1 the breakpoint line, the reverse of their order in the
  // table.
  view->MarkerSetBack(2, table[kTraceLineKind].backColour);
  view->MarkerSetBack(1, table[kBreakpointLineKind].backColour);
  view->SetSelBack(true, table[kSelectionKind].backColour);
  view->SetCaretFore(table[0].textColour);
  // Scintilla takes a tip's colours from the call tip style only when told to use that style, so
  // the same pair is given by both routes.
  view->StyleSetFore(sci::STYLE_CALLTIP, table[kHoverTipKind].textColour);
  view->StyleSetBack(sci::STYLE_CALLTIP, table[kHoverTipKind].backColour);
  view->CallTipSetFore(table[kHoverTipKind].textColour);
  view->CallTipSetBack(table[kHoverTipKind].backColour);
}

// Shows WorkingCodeStyle, not CodeStyle, so unapplied edits are visible here only. Without a
// margin link the line number margin is made as wide as three digits plus a little room and 4
// pixels.
void ApplyStylesToPreview() {
  ScintillaView* preview = Scintilla(kAppearancePreview);
  if (!preview) return;
  if (Appearance.setEditorStyles)
    Appearance.setEditorStyles(preview, WorkingCodeStyle);
  else
    ApplyStyleTable(preview, WorkingCodeStyle);
  if (Appearance.setLineNumberMargin)
    Appearance.setLineNumberMargin(preview);
  else
    preview->SetMarginWidth(0, preview->TextWidth(sci::STYLE_LINENUMBER, "_999") + 4);
}

// Splits kSample at the tildes into pairs of style number and text, joins the texts, then styles
// them run by run. "4SETPIN" becomes the text SETPIN in style 4, a lone "n" becomes a line break,
// and a segment that starts with anything but a digit is dropped.
void RenderPreview() {
  ScintillaView* preview = Scintilla(kAppearancePreview);
  if (!preview) return;
  std::vector<std::pair<int, std::string>> segments;
  std::string sample = kSample;
  size_t pos = 0;
  while (pos <= sample.size() && static_cast<int>(segments.size()) < kMaxSampleSegments) {
    size_t tilde = sample.find('~', pos);
    // The last segment has no tilde after it and runs to the end of the sample. pos then becomes
    // size + 1, which ends the loop.
    if (tilde == std::string::npos) tilde = sample.size();
    std::string segment = sample.substr(pos, tilde - pos);
    pos = tilde + 1;
    if (segment == "n") {
      segments.emplace_back(0, "\n");
    } else if (!segment.empty() && segment[0] >= '0' && segment[0] <= '9') {
      std::string text = segment.substr(1);
      for (char& c : text)
        if (c == '^') c = '"';
      segments.emplace_back(segment[0] - '0', text);
    }
  }
  std::string all;
  for (const auto& p : segments) all += p.second;
  // Scintilla refuses text changes while read-only, so the lock is lifted for the fill and put
  // back at the end.
  preview->SetReadOnly(false);
  preview->SetText(all);
  preview->StartStyling(0);
  // The run lengths add up to exactly the text set above, so the styling ends where the text does.
  // A segment changed in one place only would shift the colours after it.
  for (const auto& p : segments) preview->SetStyling(static_cast<int>(p.second.size()), p.first);
  preview->MarkerDeleteAll(-1);
  preview->MarkerAdd(4, 2);
  preview->MarkerAdd(7, 1);
  preview->SetEmptySelection(0);
  preview->EmptyUndoBuffer();
  preview->SetReadOnly(true);
}

// Copies the selected working entry into the controls and never the other way round.
// AppearanceKind is used as an index unchecked; ShowCodeAppearance and the list handler keep it in
// range.
void ShowAppearanceKind() {
  if (!IsWindow(kAppearanceWindow)) return;
  int k = AppearanceKind;
  const CodeStyleEntry& e = WorkingCodeStyle[k];
  if (LoadFont(kAppearanceNameFont, CodeFontName, CodeFontSize)) SetControlFont(kAppearanceName, kAppearanceNameFont);
  SetControlText(kAppearanceName, StyleItemName(k));

  bool text = HasTextColour(k), backColour = HasBackColour(k), words = HasWordStyle(k);
  DisableControl(kAppearanceTextColour, !text);
  HideControl(kAppearanceTextSwatch, !text);
  if (text) SetControlColour(kAppearanceTextSwatch, ColourKind::Back, e.textColour);
  DisableControl(kAppearanceBackColour, !backColour);
  HideControl(kAppearanceBackSwatch, !backColour);
  if (backColour) SetControlColour(kAppearanceBackSwatch, ColourKind::Back, e.backColour);

  SetControlState(kAppearanceBold, e.bold);
  SetControlState(kAppearanceItalic, e.italic);
  SetControlState(kAppearanceCaps, e.capitals);
  for (int id : {kAppearanceBold, kAppearanceItalic, kAppearanceCaps, kAppearanceChooseFont})
    DisableControl(id, !words);
  // Going back to the code font makes sense only for a word kind that has a font of its own.
  DisableControl(kAppearanceUseCodeFont, !(words && !e.fontName.empty()));

  std::string font = "-";
  if (words)
    font = e.fontName.empty() ? "the code font (" + CodeFontText() + ")"
                              : e.fontName + " " + std::to_string(CodeFontSize);
  SetControlText(kAppearanceFontText, font);
}

// The window is kept between uses, so the sample text is rendered only when it is made, while the
// styles are applied on each showing.
void ShowCodeAppearance() {
  if (!IsWindow(kAppearanceWindow)) {
    MakeAppearanceWindow();
    if (!IsWindow(kAppearanceWindow)) return;
    RenderPreview();
  }
  // Reloading the copy is what discards edits left by Cancel. A call while the window is already
  // open drops unapplied edits as well.
  for (int k = 0; k < kCodeStyleKinds; ++k) WorkingCodeStyle[k] = CodeStyle[k];
  // The kind from the last visit stays selected. It is brought into range before it serves as an
  // index below.
  if (AppearanceKind < 0 || AppearanceKind >= kCodeStyleKinds) AppearanceKind = 0;
  SelectKindRow(KindToAppearanceRow(AppearanceKind));
  SetControlState(kAppearanceHover, HoverValues);
  SetControlText(kAppearanceDelay, std::to_string(HoverDelay));
  ShowAppearanceKind();
  ApplyStylesToPreview();
  ShowWindow(kAppearanceWindow, true);
  SetActiveWindow(kAppearanceWindow);
}

void HideCodeAppearance() {
  if (IsWindow(kAppearanceWindow)) ShowWindow(kAppearanceWindow, false);
}

// Relies on the ids from the list to kAppearanceLastControl being one unbroken range; a control
// added at the end must move that last id too.
bool IsAppearanceControl(int control) {
  return control >= kAppearanceList && control <= kAppearanceLastControl;
}

void ApplyCodeAppearance() {
  for (int k = 0; k < kCodeStyleKinds; ++k) CodeStyle[k] = WorkingCodeStyle[k];
  // The hover options have no working copy: they are read straight from their controls here, and
  // keep their old values when there is no window.
  if (IsWindow(kAppearanceWindow)) {
    HoverValues = GetControlState(kAppearanceHover) != 0;
    HoverDelay = ReadDelayBox();
  }
  if (Appearance.applyCodeStyles)
    Appearance.applyCodeStyles();
  else
    ApplyStyleTable(CodeEditorView(), CodeStyle);
  SetStatus("Code appearance applied (kept in Vantrel.ini)");
}

// Works on local copies, so a cancelled dialog, an empty name or a size of 0 leaves the code font
// alone. The editor is restyled from CodeStyle, not from the working copy, so colour edits in
// progress stay unapplied.
void ChooseCodeFont() {
  std::string name = CodeFontName;
  int size = CodeFontSize;
  unsigned style = static_cast<unsigned>(CodeFontStyle) & (FontBold | FontItalic);
  if (!Appearance.chooseFont || !Appearance.chooseFont(name, size, style) || name.empty() || size <= 0) return;
  CodeFontName = name;
  CodeFontSize = size;
  CodeFontStyle = static_cast<int>(style & (FontBold | FontItalic));
  if (Appearance.applyCodeStyles)
    Appearance.applyCodeStyles();
  else
    ApplyStyleTable(CodeEditorView(), CodeStyle);
  SetStatus("Code font: " + CodeFontName + " " + std::to_string(CodeFontSize));
}

// Cases that end in break go on to the refresh at the bottom; OK, Cancel and controls that need no
// action return before it.
void HandleAppearanceEvent(const Event& e) {
  CodeStyleEntry& entry = WorkingCodeStyle[AppearanceKind];
  switch (e.control) {
    case kAppearanceList: {
      int row = GetControlState(kAppearanceList);
      // With no row selected the first row is taken, which is the normal text.
      AppearanceKind = AppearanceRowToKind(row < 0 || row >= kCodeStyleKinds ? 0 : row);
      break;
    }
    case kAppearanceTextColour:
    case kAppearanceBackColour: {
      bool text = e.control == kAppearanceTextColour;
      int& colour = text ? entry.textColour : entry.backColour;
      // A negative result means no colour was chosen and the entry stays as it is. Otherwise the
      // low 24 bits are kept, the range the table uses.
      int chosen = Appearance.chooseColour ? Appearance.chooseColour(colour) : -1;
      if (chosen >= 0) colour = chosen & 0xFFFFFF;
      break;
    }
    case kAppearanceBold:
      entry.bold = GetControlState(kAppearanceBold) != 0;
      break;
    case kAppearanceItalic:
      entry.italic = GetControlState(kAppearanceItalic) != 0;
      break;
    case kAppearanceCaps: {
      int item = GetControlState(kAppearanceCaps);
      if (item >= 0 && item <= 2) entry.capitals = item;
      break;
    }
    case kAppearanceChooseFont: {
      std::string name = entry.fontName.empty() ? CodeFontName : entry.fontName;
      int size = CodeFontSize;
      unsigned style = 0;
      // Only the name is taken over. Size and style from the dialog are dropped, because a kind
      // follows the code font's size and has its own bold and italic boxes.
      if (Appearance.chooseFont && Appearance.chooseFont(name, size, style) && !name.empty())
        entry.fontName = name;
      break;
    }
    case kAppearanceUseCodeFont:
      entry.fontName.clear();
      break;
    case kAppearanceCodeFont:
      ChooseCodeFont();
      break;
    case kAppearanceLight:
    // Both buttons load the light scheme. Loading either scheme also empties the font names, so
    // fonts chosen for single kinds go back to the code font.
    case kAppearanceDefaults:
      ApplyColourScheme(WorkingCodeStyle, false);
      break;
    case kAppearanceDark:
      ApplyColourScheme(WorkingCodeStyle, true);
      break;
    case kAppearanceOk:
      ApplyCodeAppearance();
      HideCodeAppearance();
      return;
    case kAppearanceCancel:
      HideCodeAppearance();
      return;
    case kAppearanceApply:
      ApplyCodeAppearance();
      break;
    default:
      return;  // texts, the preview, the hover boxes: nothing until Apply
  }
  // Reached after a new selection as well as after an edit, so the controls and the preview both
  // follow the working copy.
  ShowAppearanceKind();
  ApplyStylesToPreview();
}
