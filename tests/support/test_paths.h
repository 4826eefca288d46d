// Where the tests find the source tree (program files, expected outputs) and
// the build tree (the test driver, the commands folder).
#pragma once
#include <string>

std::string SourcePath(const std::string& relative);
std::string BinaryPath(const std::string& relative);
