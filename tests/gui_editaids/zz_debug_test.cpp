/*
 * Prints the target range and search result for a backward range, 9 down to 0, with its ends set
 * in either order.
 */
#include "edit_fixture.h"
TEST_F(EditAidsTest, Dbg) {
  SetText("x\r\ny\r\nx\r\n");
  ed->SetSearchFlags(0);
  ed->SetTargetStart(9); ed->SetTargetEnd(0);
  printf("ts %d te %d\n", ed->GetTargetStart(), ed->GetTargetEnd());
  printf("found %d\n", ed->SearchInTarget("x"));
  ed->SetTargetEnd(0); ed->SetTargetStart(9);
  printf("ts %d te %d\n", ed->GetTargetStart(), ed->GetTargetEnd());
  printf("found %d\n", ed->SearchInTarget("x"));
}
