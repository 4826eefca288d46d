// Which shared libraries this test process holds, read from /proc/self/maps:
// the tests of what is loaded only on first use.
#pragma once
#include <fstream>
#include <string>

// True when a shared library whose file name starts with `name` is mapped
// into this process.
inline bool LibraryMapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("/" + name) != std::string::npos) return true;
  return false;
}
