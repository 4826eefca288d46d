// The file numbers #1 to #10 of a running program: disk files on drive A:
// (byte files, one Latin-1 byte per character) and the simulated COM ports.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "interp/program/text.h"

constexpr int kFileSlots = 10;

enum FileKind { kFileFree = 0, kFileDisk = 1, kFileCom = 2 };
enum FileMode { kModeInput = 1, kModeOutput = 2, kModeAppend = 3, kModeRandom = 4 };

struct FileTableEntry {
  int Kind = kFileFree;
  std::FILE* Handle = nullptr;  // kind 1
  int Port = 0;                 // kind 2: 1 or 2
  int Mode = 0;                 // kind 1: a FileMode
  // Standard C streams need a seek between reading and writing the same file:
  // the last direction used, so the seek happens only when it changes.
  bool LastWasWrite = false;
  // Kind 1: the drive budget's record of the file (HoldDriveAFile), whose
  // size every number on the same file shares, and the offset of the next
  // write (-1 after a read moved it): a write past that size claims room on
  // drive A: without asking the disk.
  int Held = -1;
  int64_t Position = -1;
};
extern FileTableEntry FileTable[kFileSlots + 1];  // 1 to 10

// An optional "#" and the number: 1 to 10, or 0 after an error. With
// `console`, a number 0 is taken too and gives 0 without an error: the
// console (PRINT #0).
int ParseFileNumber(bool console = false);
// The same, and the number must be open.
int ParseOpenFileNumber();
// "#1," as nearly every file statement writes it, at the cursor: a number
// 1 to 10 in digits followed by "," or ")" or the end is taken into n and
// the cursor moved past it; false, with nothing done, for anything else.
bool LiteralFileNumberAtCursor(int& n);
// The file number an expression's value gives, as ParseFileNumber takes it.
int FileNumberOfValue(double value, bool console);
// False, with the error, when file number n (1 to 10) is not open.
bool FileNumberIsOpen(int n);
// A PRINT's text to file number n (a disk file or a port), with its line
// end when newline.
void WritePrintedText(int n, Text& out, bool newline);
// Opens a PC path (already mapped and checked) as file number n in a mode;
// false when it cannot be opened (nothing raised, unless the path is not a
// regular file or the drive budget has no room for a new file).
bool OpenDiskFile(int n, const std::string& pcPath, int mode, TextView name);
void WriteToFileNumber(int n, TextView text);
// True when a file number has the file at this PC path open: the same file
// on the disk, whatever name reached it. OPEN for writing, KILL, RENAME and
// COPY onto it refuse such a file ("File already open: " and the name), as
// the board does: two handles would write over each other, and a file taken
// away or replaced under a handle loses what the program writes to it.
bool DiskFileIsOpen(const std::string& pcPath);
// The next line of file number n without its line end, into `line` (its
// room kept); empty with waiting set when a COM port has no complete line
// yet, and empty after an error.
void ReadLineFromFile(int n, bool& waiting, Text& line);
// INPUT # and LINE INPUT # on a port with no complete line: the statement
// runs again after a short wait instead of blocking the application.
void WaitForComLine(int port);
// Whether an OPEN's name is a serial port ("COM1" or "COM2", settings after
// ":"), and which.
bool IsComName(const Text& name, int& port);
// The error of an OPEN of a file name with no FOR after it (a port the
// board lacks is named as such).
void RaiseOpenNeedsFor(const Text& name);
// OPEN's work once its text is read: the name opened as file number n, a
// file in a mode (kModeInput ...) or, with port 1 or 2, a serial port.
void OpenFileNumber(int n, const Text& name, int mode, int port);
// CLOSE's work for one open file number: its file or port closed, `wrote`
// set when it was a file open for writing; false with the write error
// raised when buffered text could not be written.
bool CloseFileNumber(int n, bool& wrote);
// SEEK's work once its text is read: open file number n's next read or
// write moved to byte `value` (from 1).
void SeekFileNumber(int n, double value);
// Closes the entry (the kind becomes free in every case); false when buffered
// text could not be written.
bool CloseFileSlot(int n);
// Every open file number closed (run start and end); a file whose last
// writes failed is named on the console, since no statement is left to fail.
void CloseAllFileSlots();
