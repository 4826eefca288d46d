// What the interpreter calls or reads of the simulated board: pins, files,
// devices and their interrupt sources. Devices that are not simulated yet
// raise an interpreter error that says so.
#pragma once
#include "board/storage/drive_a.h"
#include <cstdint>
#include <map>
#include <string>

#include "interp/program/text.h"

class ValueRecord;

// ---- The chosen board (BoardCommands, BoardFunctions, BoardName, IsWebMite,
// IsRp2350, BoardCommandsLoaded live with the board list) --------------------
#include "board/board_list.h"
Text BoardNameWithoutChip();

// ---- Pins (the pin model) ---------------------------------------------------
#include "board/pins.h"

// ---- Clock-driven simulation -------------------------------------------------
// Called first in every time slice while a program runs.
void SimulationTick();
// Set while the board catches up with work its time asked for (PIO machines
// whose clocks give more steps than one slice runs): the slice then runs no
// statement and the next tick holds the clock, so the board's time goes
// slower instead of losing the work.
extern bool TickCatchingUp;
extern int64_t WatchdogDeadline;  // ms-clock time, 0 off
void CheckWatchdog();
extern Text RestartReason;
extern Text PendingRestartReason;
void ResetPico();
// A line in the Pico Device window's Activity list (nothing without it).
void LogActivity(const Text& text);
void RefreshStoragePanel();

// ---- Files and drive A: ------------------------------------------------------
#include "board/storage/com_ports.h"
#include "board/storage/drive_space.h"
#include "board/storage/file_table.h"
extern Text LibraryText;
extern std::string DriveAPath;
// Raw bytes at the current position of open disk file n (STRUCT SAVE and
// LOAD): the write is false unless every byte was written; the read gives
// the bytes it could read (fewer at the end of the file).
bool WriteFileBytes(int n, const std::string& bytes);
std::string ReadFileBytes(int n, size_t count);
// n of 0 or less: a console line; otherwise the line and CR LF to file n.
void PrintLineTo(int n, const Text& line);
Text CompactProgramText(TextView text);
Text WithBasExtension(TextView name);
// Creates or replaces a text file: LF becomes CR LF, UTF-8 without a BOM.
bool WriteTextFile(const std::string& path, const Text& text, TextView name = {});
// The DIR$ search forgotten (run start and end).
void ResetDriveSearch();

// ---- Statement handlers (given the rest of the statement) -------------------
void FlushCommand(const Text& rest);
// FILES's listing of the files a pattern matches ("*" for all).
void ListDriveFiles(Text pattern);
// KILL, RENAME, COPY, MKDIR, RMDIR, CHDIR or DRIVE once its name (and
// RENAME's or COPY's second name) is worked out and its text checked.
void RunDriveWord(TextView word, const Text& name, const Text& second);
void FlashCommand(const Text& rest);
void LibraryCommand(const Text& rest);
void XmodemCommand(const Text& word, const Text& rest);
void I2cCommand(int bus, TextView rest);
void SpiCommand(int bus, TextView rest);
void AdcCommand(const Text& rest);
void BitstreamCommand(const Text& rest);
void CameraCommand(const Text& rest);
void DeviceCommand(const Text& rest);
void IrCommand(const Text& rest);
void KeypadCommand(const Text& rest);
void LcdCommand(const Text& word, const Text& rest);
void LocationCommand(const Text& rest);
void OneWireCommand(const Text& rest);
void PioCommand(const Text& rest);
void RtcCommand(const Text& rest);
void StepperCommand(const Text& rest);
void TemprStartCommand(const Text& rest);
void WatchdogCommand(const Text& rest);
void WiiCommand(const Text& rest);
void Ws2812Command(TextView rest);
// OPTION GPS: continues at the parse cursor.
void OptionGpsCommand();
// SAVE DATA / LOAD DATA at the parse cursor.
void SaveLoadDataCommand(bool save);

// ---- Function handlers (arguments at the parse cursor, result out) ---------
void FileFunction(const Text& name, ValueRecord& result);
// EOF, LOC, LOF and INPUT$ (`count` its length) of open file number `n`,
// its arguments already worked out: the text's reading and a decoded
// expression's node both answer here.
void FileFunctionOf(const Text& name, int n, int64_t count, ValueRecord& result);
// The open file a file number's value names; 0 after the error (out of
// range, not open) its reading from the text raises.
int OpenFileNumberOfValue(double value);
void DirFunction(ValueRecord& result);
void DistanceFunction(ValueRecord& result);
void PulsinFunction(ValueRecord& result);
void SpiFunction(int channel, ValueRecord& result);
// SPI( ) / SPI2( ) of a value already worked out: one frame out and the
// converter's answer.
void SpiTransferOf(int channel, double value, ValueRecord& result);
void TemprFunction(ValueRecord& result);
void DeviceFunction(ValueRecord& result);
void PioFunction(ValueRecord& result);
// MM.INFO(PIO RX DMA) and MM.INFO(PIO TX DMA): 1 while that DMA runs.
void PioInfoItem(ValueRecord& result);
void GpsFunction(ValueRecord& result);
void KeydownFunction(ValueRecord& result);
// KEYDOWN of its argument already worked out: the range checked, then the
// keyboard read. The text's reading and a decoded expression's node both
// answer here.
void KeydownOf(double value, ValueRecord& result);

// ---- Device state the run reset clears --------------------------------------
extern int I2cAck;           // MM.I2C
extern int OneWirePresent;   // MM.ONEWIRE
extern int AdcRunBuffer;     // MM.INFO(ADC)
extern Text DriveADir;       // current folder on drive A: ("/" at the root)
// CWD$: "A:/" at the root, else "A:" and the folder without its closing "/".
Text CurrentDirText();
void KeypadClose();
void CloseAdcDevice();
// Everything ResetRunState clears in the board's devices (files, ports, buses,
// IR, keypad, TEMPR, PIO, Wii, camera, I2C slave, counting pins, 1-Wire,
// steppers, SYNC timer...).
void ResetBoardForRun();
void ScanHardwareUse(int flag);

// Test support.
void ResetBoardServices();
