/*
 * Times 2000 small edits on a 10000-line text, first as replacements and then as insertions under
 * changing window conditions, and prints the results without checking them.
 */
#include "edit_fixture.h"
#include <chrono>
// Whole microseconds from a until now, the unit the printed lines give.
static long long Ms(std::chrono::steady_clock::time_point a) { return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now()-a).count(); }
TEST_F(EditAidsTest, Prof) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "  count = count + " + std::to_string(i) + " ' count\r\n";
  ed->SetCodePage(0);
  ed->SetText(text);
  auto t = std::chrono::steady_clock::now();
  // Five characters replace five, so the text keeps its length and later offsets stay valid.
  for (int i = 0; i < 2000; ++i) { ed->SetTargetStart(i*10); ed->SetTargetEnd(i*10+5); ed->ReplaceTarget("total"); }
  printf("replace start %lld us\n", Ms(t)); t = std::chrono::steady_clock::now();
  // The text is about 319000 bytes long, so offsets from 200000 to 219995 lie inside it.
  for (int i = 0; i < 2000; ++i) { ed->SetTargetStart(200000+i*10); ed->SetTargetEnd(200000+i*10+5); ed->ReplaceTarget("total"); }
  printf("replace end %lld us\n", Ms(t)); t = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) { ed->InsertText(i*10, "a"); }
  printf("insert %lld us\n", Ms(t)); t = std::chrono::steady_clock::now();
  // Nothing is undone between timings: the later runs also have the window hidden, and the last
  // has redraw off too.
  plat::ShowWindow(kMainWindow, false);
  for (int i = 0; i < 2000; ++i) { ed->InsertText(i*10, "a"); }
  printf("insert hidden %lld us\n", Ms(t)); t = std::chrono::steady_clock::now();
  plat::SetControlRedraw(kCodeEditor, false);
  for (int i = 0; i < 2000; ++i) { ed->InsertText(i*10, "a"); }
  printf("insert noredraw %lld us\n", Ms(t)); t = std::chrono::steady_clock::now();
  ed->SetNotifyHandler([](const plat::SciNotification&){});
  for (int i = 0; i < 2000; ++i) { ed->InsertText(i*10, "a"); }
  printf("insert with handler %lld us\n", Ms(t)); t = std::chrono::steady_clock::now();
}
