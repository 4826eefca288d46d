/*
 * Joins a relative path to a root folder with a slash, without checking it exists.
 */
#include "support/test_paths.h"

// An empty `relative` gives the root with a trailing slash.
std::string SourcePath(const std::string& relative) { return std::string(VANTREL_SOURCE_DIR) + "/" + relative; }
std::string BinaryPath(const std::string& relative) { return std::string(VANTREL_BINARY_DIR) + "/" + relative; }
