#include "workbench_fixture.h"

#include <iostream>

namespace {

TEST_F(WorkbenchTest, Dump) {
  for (auto& l : MenuTree()) std::cout << l << "\n";
}

}  // namespace
