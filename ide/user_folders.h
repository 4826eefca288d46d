// The user's folders on a Linux desktop (plain C++, no toolkit).
#pragma once
#include <string>

// $HOME, or the password database's home when it is unset.
std::string HomeFolderPath();
// The documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line
// of user-dirs.dirs in the config folder, else ~/Documents.
std::string UserDocumentsFolder();
