// Drive A: of the simulated Pico is a folder on the PC. Every MMBasic path a
// program, a panel or a window names is mapped into that folder here, so no
// name can reach a file outside it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "interp/program/text.h"

// The PC path inside the drive A: folder for an MMBasic file name: "A:" may
// lead it, "\" counts as "/", a relative name is resolved against the current
// folder of drive A:, and ".." stops at the root. A name on another drive
// (B: to Z:) raises "Drive B: is not simulated (only A:)" (with its letter)
// and gives the empty text; so does a
// name holding a character the board's file names cannot have (a control
// character or one of * ? < > | "), with "Invalid file name " and the name
// as a program would write it. Without a drive A: folder set, the current
// folder of the process stands for it.
//
// Names are case-sensitive, as the board's flash file system is: notes.txt
// and NOTES.TXT are two files. A name that a symbolic link inside the
// folder would lead out of the folder, or whose links loop, is refused with
// an error naming it (empty result).
//
// A name longer than kMaxDriveNameLength characters, as written, is refused
// with "The maximum length of a filename/path is 63 characters" (the boards'
// documentation gives that limit for a file or folder name with its path).
std::string MapDrivePath(TextView name);
// The same without raising: the refusal's message is left in refusal (empty
// when the name maps).
std::string MapDrivePathOrRefuse(TextView name, Text& refusal);
// MapDrivePath for a name the system put together from names that were
// given (the current folder DriveADir, a folder and a file's own name),
// which may be longer than a name a program can give.
std::string MapSystemDrivePath(TextView name);
constexpr size_t kMaxDriveNameLength = 63;

// A name on the disk as a program sees it (FILES, DIR$, COPY by wildcard):
// its bytes, one character each, UTF-8 or not, so that the name a program
// made comes back as the bytes it used. Only a control character, 127 and
// "<", which no name a program gives can hold, are written as <XX> (two hex
// digits): a listing never moves the console's cursor, and the name listed,
// given back (OPEN, KILL ...), reaches that very file.
Text DriveNameText(std::string_view bytes);
// The same for a window (the Files panel): each byte that is not part of a
// UTF-8 character is <XX> as well, as a window cannot show it. Given back,
// it too reaches that very file.
Text DriveNameShown(std::string_view bytes);

// The absolute MMBasic form of a name: "/" or, for example, /a/b.
Text NormaliseDrivePath(TextView name);

// True when the PC path, with every symbolic link followed (also a dangling
// one), lies inside the drive A: folder.
bool InsideDriveA(const std::string& pcPath);

// The drive A: folder to use when none was chosen: "Drive A" beside the
// executable when that folder exists, else "Vantrel Drive A" in the given
// documents folder.
std::string DefaultDriveAFolder(const std::string& executableFolder, const std::string& documentsFolder);

// "*" and "?" matched against a name, case included (FILES, DIR$, COPY).
bool WildcardMatch(TextView pattern, TextView name);

// The names of a folder's entries sorted without regard to case ("." and ".."
// never, nor a symbolic link that leads out of drive A:); false, and no
// entries, when the folder cannot be read.
struct DriveEntry {
  std::string Name;  // UTF-8, as on the disk
  bool IsFolder = false;
  uint64_t Size = 0;
};
// A listing of a huge folder checks in with keepGoing as long work does
// (false, with the error raised, once it said stop).
bool ListDriveFolder(const std::string& pcFolder, std::vector<DriveEntry>& entries,
                     const std::function<bool()>& keepGoing = {});

// The state of what is at a PC path: on drive A: found one folder at a time
// from the drive's folder (links followed only inside the drive, the last
// one too when follow is set); elsewhere as the PC finds it. False when
// nothing is there or a link leads out of the drive.
bool StatDriveEntry(const std::string& pcPath, struct stat& st, bool follow);

// How OpenDriveAFile opens a file: kWrite and kUpdate create a missing one;
// neither empties a file (a writer does, with ftruncate, once it may).
enum class DriveAccess { kRead, kWrite, kUpdate };

// True when something is at the PC path (links followed) that is neither a
// regular file nor a folder: a named pipe, a device or a socket.
bool IsOddDriveEntry(const std::string& pcPath);
// The same, and "<name> is not a regular file" raised when it is.
bool RefuseOddDriveEntry(const std::string& pcPath, TextView name);
// The same for a state already looked up (StatDriveEntry, links followed),
// so that one look serves both the check and the caller.
bool RefuseOddState(const struct stat& st, TextView name);

// Opens a file for reading or writing without blocking and keeps it only
// when it is a regular file; odd is set when what is there is a pipe, a
// device or a socket. Null for anything else, with nothing raised. A path on
// drive A: is opened as OpenDriveAFile does (a link leading out, or a file
// with other links for writing, gives null).
std::FILE* OpenRegularFile(const std::string& pcPath, DriveAccess access, bool* odd = nullptr);

// The one way to open a drive A: file (a PC path from MapDrivePath) for
// reading or writing. The path is followed one folder at a time from the
// drive's folder and what is opened is what was looked at, so a link another
// process swaps in meanwhile cannot lead it out of the drive ("<name> is
// refused: a symbolic link leads it outside drive A:"). It opens without
// blocking and looks at what it opened before anything is read, written or
// emptied: a pipe or device raises "<name> is not a regular file"; a file
// with more than one name is not written ("<name> has other links: Vantrel
// does not write through them"). A file it makes costs a block of the
// drive budget, claimed before it appears. Any other failure (missing, a
// folder, no permission) gives null with nothing raised, so each caller
// keeps its own message. A PC path outside the drive is opened as named.
std::FILE* OpenDriveAFile(const std::string& pcPath, DriveAccess access, TextView name);

// Writes a whole file through a temporary file renamed over it (every
// whole-file writer: SAVE, SAVE IMAGE, SAVE DATA, the library, a camera
// picture), so a write that fails (a full disk) leaves the old file whole.
// The name is replaced, never followed, and an older
// file keeps its permission bits. A pipe or device at the name raises
// "<name> is not a regular file", and a file a file number has open "File
// already open: <name>"; a file the user may not write is left alone
// (false). The budget is claimed for the new file less the old one
// when that one is freed by the rename.
bool ReplaceDriveAFile(const std::string& pcPath, const std::string& bytes, TextView name);
// The same for size bytes that write puts into the new file's descriptor.
bool ReplaceDriveAFileWith(const std::string& pcPath, int64_t size, const std::function<bool(int fd)>& write,
                           TextView name);

// Copies a regular file (opened through OpenDriveAFile) over another, or to
// a new one, as ReplaceDriveAFile writes: the copy goes into a new file that
// replaces the target only once it is whole, so a copy that fails leaves the
// target as it was. No more bytes are copied than the source held when it
// was opened. A file is not copied onto itself. False after an error was
// raised or when the copy fails (then the caller says so).
bool CopyDriveAFile(const std::string& fromPath, TextView fromName, const std::string& toPath, TextView toName);

// Reads a whole drive A: file of at most maxBytes through OpenDriveAFile;
// false when it cannot be read or is larger (nothing raised unless the
// entry is a pipe or device).
bool ReadDriveABytes(const std::string& pcPath, TextView name, size_t maxBytes, std::string& bytes);

// Reads a whole drive A: file (WEB server): false after an error naming it.
bool ReadDriveAFile(TextView name, Text& text);
// Modification time "YYYY-MM-DD hh:mm" of a PC file, "" when it is missing.
std::string DriveAFileDate(const std::string& pcPath);
