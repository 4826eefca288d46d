// The Code Appearance window (window 23): the user edits a working copy of
// CodeStyle with a live preview, picks a ready-made scheme, the hover-value
// options and the code font. Also the mapping from word kinds to the
// editor's style numbers and the list rows of the window.
#pragma once
#include <functional>
#include <string>

#include "ide/code_style.h"
#include "platform/platform.h"

namespace plat {
class ScintillaView;
}

// Controls of window 23.
enum AppearanceControlId {
  kAppearanceList = 2300,
  kAppearanceName = 2301,
  kAppearanceTextColour = 2302,
  kAppearanceTextSwatch = 2303,
  kAppearanceBackColour = 2304,
  kAppearanceBackSwatch = 2305,
  kAppearanceBold = 2306,
  kAppearanceItalic = 2307,
  kAppearanceCapsLabel = 2308,
  kAppearanceCaps = 2309,
  kAppearanceFontLabel = 2310,
  kAppearanceFontText = 2311,
  kAppearanceChooseFont = 2312,
  kAppearanceUseCodeFont = 2313,
  kAppearanceCodeFont = 2314,
  kAppearanceSchemesLabel = 2315,
  kAppearanceLight = 2316,
  kAppearanceDark = 2317,
  kAppearancePreview = 2318,
  kAppearanceHover = 2319,
  kAppearanceDelayLabel = 2320,
  kAppearanceDelay = 2321,
  kAppearanceDefaults = 2322,
  kAppearanceOk = 2323,
  kAppearanceCancel = 2324,
  kAppearanceApply = 2325,
  kAppearanceLastControl = 2325,
};
// The font number of the kind's name text (the code font).
constexpr int kAppearanceNameFont = 230;

// What the window needs from the code editor and from the standard dialogs.
// The editor fills the first three; missing ones fall back to this module's
// own styling of the preview and to nothing for the code editor. Tests
// replace the dialogs.
struct AppearanceLinks {
  std::function<void(plat::ScintillaView* view, const CodeStyleEntry* table)> setEditorStyles;
  std::function<void(plat::ScintillaView* view)> setLineNumberMargin;
  std::function<void()> applyCodeStyles;  // CodeStyle and the code font onto the code editor
  std::function<int(int startRgb)> chooseColour = plat::ColourRequester;
  std::function<bool(std::string& name, int& pointSize, unsigned& style)> chooseFont = plat::FontRequester;
};
extern AppearanceLinks Appearance;

extern CodeStyleEntry WorkingCodeStyle[kCodeStyleKinds];
extern int AppearanceKind;

int KindToSciStyle(int kind);
int AppearanceRowToKind(int row);
int KindToAppearanceRow(int kind);
std::string StyleItemName(int kind);

void ShowCodeAppearance();
void HideCodeAppearance();
bool IsAppearanceControl(int control);
void HandleAppearanceEvent(const plat::Event& event);
void ShowAppearanceKind();
void ApplyStylesToPreview();
void RenderPreview();
void ApplyCodeAppearance();
void ChooseCodeFont();
// The preview's notifications are ignored.
void PreviewEditorCallback();
// The styles of a table put onto an editor without the code editor's own
// set-up (used for the preview until the editor offers its own).
void ApplyStyleTable(plat::ScintillaView* view, const CodeStyleEntry* table);
