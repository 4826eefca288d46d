// A main window with a status bar and the code editor, offscreen, and a
// small stand-in colouring (comments, quoted text, numbers, a few command
// and function words, the SUB names of a map) so the aids see styled text
// as they do in the application.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ide/find_replace.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/typing_aids.h"
#include "ide/windows.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"
#include "support/ide_session.h"

class EditAidsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::InitPlatform());
    ResetSettings();
    ResetFindState();
    RunState = kStopped;
    Paused = false;
    ASSERT_TRUE(plat::OpenWindow(kMainWindow, 10, 10, 800, 500, "Main", plat::WindowResizable));
    ASSERT_TRUE(plat::CreateStatusBar(kMainStatusBar, kMainWindow));
    plat::AddStatusBarField(kMainStatusBar, 450);
    plat::AddStatusBarField(kMainStatusBar, -1);
    plat::UseWindowControls(kMainWindow);
    ASSERT_TRUE(plat::CreateScintilla(kCodeEditor, 0, 0, 800, 450));
    ed = plat::Scintilla(kCodeEditor);
    ASSERT_NE(ed, nullptr);
    ed->SetCodePage(plat::sci::SC_CP_UTF8);
    ed->SetEolMode(plat::sci::SC_EOL_CRLF);
    ed->SetLexerContainer();
    EditAids = EditAidLinks{};
    EditAids.styleLine = [this](int line) { StyleLine(line); };
    EditAids.restyleWholeCode = [this] {
      for (int l = 0; l < ed->GetLineCount(); ++l) StyleLine(l);
    };
    EditAids.lookupSpelling = [this](const std::string& upper, std::string& spelling) {
      auto it = spellings.find(upper);
      if (it == spellings.end()) return false;
      spelling = it->second;
      return true;
    };
    EditAids.takeSubsToRecase = [this] {
      std::vector<std::string> out = subsToRecase;
      subsToRecase.clear();
      return out;
    };
    EditAids.noteKnownSpelling = [this](const std::string& upper, const std::string& s) { known[upper] = s; };
  }
  void TearDown() override {
    EditAids = EditAidLinks{};
    plat::ShutdownPlatform();
  }

  // Puts a text in without undo history, coloured, caret at the end.
  void SetText(const std::string& text) {
    ed->SetText(text);
    ed->EmptyUndoBuffer();
    EditAids.restyleWholeCode();
    ed->GotoPos(ed->GetLength());
  }
  // Types like the editor passes keys on: each character goes in, then the
  // character-added aid; an Enter ("\n") inserts CR LF and then has the
  // Enter aids (a closing line settled, a block completed or the new line
  // indented).
  void Type(const std::string& keys) {
    for (char c : keys) {
      if (c == '\n') {
        ed->AddText("\r\n");
        OnCharAdded('\r');
        OnCharAdded('\n');
        OnEnterTyped();
      } else {
        ed->AddText(std::string(1, c));
        OnCharAdded(static_cast<unsigned char>(c));
      }
    }
  }
  std::string Text() const { return ed->GetText(); }
  // A click on a control of one of the aids' windows, handed to the aids.
  static void ClickIn(int window, int control) {
    ASSERT_TRUE(HandleEditAidsEvent(ide_session::ControlEvent(control, window)));
  }

  // The stand-in colouring of one line.
  void StyleLine(int line) {
    int start = ed->PositionFromLine(line), end = ed->GetLineEndPosition(line);
    std::string s = ed->GetTextRange(start, end);
    std::vector<int> styles(s.size(), 0);
    for (size_t i = 0; i < s.size();) {
      char c = s[i];
      if (c == '\'') {
        for (size_t j = i; j < s.size(); ++j) styles[j] = 1;
        break;
      }
      if (c == '"') {
        size_t j = s.find('"', i + 1);
        j = j == std::string::npos ? s.size() : j + 1;
        for (size_t k = i; k < j; ++k) styles[k] = 2;
        i = j;
        continue;
      }
      if (isalpha(static_cast<unsigned char>(c))) {
        size_t j = i;
        while (j < s.size() && (isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '.')) ++j;
        if (j < s.size() && (s[j] == '$' || s[j] == '%' || s[j] == '!')) ++j;
        std::string upper;
        for (size_t k = i; k < j; ++k) upper += static_cast<char>(toupper(static_cast<unsigned char>(s[k])));
        int style = 0;
        if (kCommands.count(upper)) style = 4;
        else if (kFunctions.count(upper)) style = 5;
        else if (spellings.count(upper)) style = 8;
        for (size_t k = i; k < j; ++k) styles[k] = style;
        i = j;
        continue;
      }
      if (isdigit(static_cast<unsigned char>(c))) styles[i] = 3;
      ++i;
    }
    ed->StartStyling(start);
    for (int st : styles) ed->SetStyling(1, st);
  }

  const std::set<std::string> kCommands = {"PRINT", "FOR", "TO", "NEXT", "DO", "LOOP", "IF", "THEN",
                                           "ELSE", "ENDIF", "END", "SUB", "SELECT", "CASE", "TYPE",
                                           "WHILE", "WEND", "FUNCTION", "DIM", "PAUSE"};
  const std::set<std::string> kFunctions = {"PIN", "LEN", "TIME$", "MID$"};
  std::map<std::string, std::string> spellings;  // upper-case SUB name -> definition's spelling
  std::vector<std::string> subsToRecase;
  std::map<std::string, std::string> known;
  plat::ScintillaView* ed = nullptr;
};
