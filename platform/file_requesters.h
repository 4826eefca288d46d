// The Open dialog with multiple selection, beside the single-file dialogs of
// platform.h.
#pragma once
#include <string>
#include <vector>

namespace plat {

// The chosen paths, none when cancelled; pattern as for OpenFileRequester.
std::vector<std::string> OpenFilesRequester(const std::string& title, const std::string& startPath,
                                            const std::string& pattern);

}  // namespace plat
