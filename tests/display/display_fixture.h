// A 320 x 240 colour panel (ILI9341) on fresh interpreter tables, with
// statements run one after another and pixels read back.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "media/display/panel.h"
#include "support/program_run.h"

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterpreterTables();
    ResetMediaServices();
    LoadBuiltInFonts();
    ConfigureDisplayPanel(u"ILI9341", u"LANDSCAPE");
    // The drawing tests compare exact colours: the panel keeps all 24 bits
    // here (its own 5-6-5 is tested on its own).
    PanelPicture.Form = kColour24;
  }
  void TearDown() override {
    ResetMediaServices();
    ClearError();
  }
  static uint32_t Px(int x, int y) { return PanelPicture.At(x, y); }
  // The region as rows of "#" (not black) and "." (black), joined by "|".
  static std::string Region(int x, int y, int w, int h) {
    std::string s;
    for (int j = y; j < y + h; ++j) {
      if (j > y) s += '|';
      for (int i = x; i < x + w; ++i) s += PanelPicture.At(i, j) ? '#' : '.';
    }
    return s;
  }
  static int CountLit() {
    int n = 0;
    for (uint32_t c : PanelPicture.Pixels) n += c != 0;
    return n;
  }
};
