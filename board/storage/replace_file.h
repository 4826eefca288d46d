// A whole file written so that a failure never leaves half of it: the bytes
// go into a new file beside the target, which is renamed over the target
// only once it is complete. The new file gets a name no one can guess and is
// made only where nothing is (never through a link or over a file planted
// at its name), so the write cannot land anywhere but in the target's
// folder. The target's own name is replaced, never followed.
#pragma once
#include <functional>
#include <string>

class UniqueFd;  // board/storage/drive_walk.h

// Writes bytes as the whole of the entry leaf of the folder folderFd (a
// descriptor). mode gives the new file's permission bits; below 0 it gets
// those of the regular file it replaces, or the usual ones (0666 less the
// umask) when there is none. False when any step fails; the
// temporary file is then gone and the target as it was.
bool ReplaceFileIn(int folderFd, const std::string& leaf, const std::string& bytes, int mode);
// Writes all size bytes to a descriptor, going on after a signal.
bool WriteAll(int fd, const char* data, size_t size);

// ReplaceFileIn with the bytes written by write into the new file's descriptor
// (false from it fails the whole), for a file too large to hold in memory.
bool ReplaceFileWith(int folderFd, const std::string& leaf, int mode, const std::function<bool(int fd)>& write);

// The folder of a PC path opened as named (O_PATH), and the path's last
// name in leaf; no descriptor when the folder cannot be opened or the path
// names no entry of it.
UniqueFd OpenFolderOf(const std::string& path, std::string& leaf);

// The same for a PC path: its folder is opened as named.
bool WriteFileReplacing(const std::string& path, const std::string& bytes, int mode);
