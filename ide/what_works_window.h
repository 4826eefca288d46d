// Help > What works: a window with the built-in overview of what the
// simulator carries out. The window exists only while shown: it is made on
// first use and destroyed when closed.
#pragma once

// The read-only text that fills the window (unique across all windows).
constexpr int kWhatWorksText = 1900;

// Makes the window when it does not exist, fills it with the text built anew
// from the checker's lists, then shows and activates it.
void ShowWhatWorks();
// The close box: the window is destroyed, not hidden.
void CloseWhatWorks();
// Fits the text to the window's inner size (after a resize).
void LayoutWhatWorksWindow();
