// The infrared receiver and sender: SETPIN pin, IR makes a receiver pin, the
// IR statement names the program's two code variables and its routine, the
// IR Remote window's keys deliver codes through the IR interrupt, and IR SEND
// is logged and, with loop-back on, heard by the program's own receiver.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "interp/program/text.h"

constexpr int kIrRemoteKeys = 21;  // three to a row
constexpr size_t kIrLogLines = 200;

// The receiver (the routine, the variable names, the received codes and the
// pending flag live with the interrupt sources: IrIntHandler, IrDevVariable,
// IrKeyVariable, IrReceivedDev, IrReceivedKey, IrIntPending).
extern bool IrActive;
extern int IrReceiverPin;     // GP of the receiver when IR dev, key, int ran
extern bool IrLoopBack;       // IR SEND is heard by the receiver (for the application's life)
extern Text IrStatusLine;     // the window's status line
extern std::deque<Text> IrLog; // "hh:mm:ss  text", the newest last, at most 200

// Key k of the remote (0 to 20): its code (-1 outside) and caption.
int IrRemoteKeyCode(int key);
Text IrRemoteKeyCaption(int key);
// A device code typed in the window: blanks, a sign, then $hex, %binary or
// decimal digits up to the first other character; no digits give 0.
int64_t IrDeviceCodeFromText(const std::string& text);

// IrCommand(rest) is declared in board/services.h.
// Key k pressed in the window with the device code from its field.
void SendIrRemoteKey(int key, int64_t deviceCode);
// The status line from the receiver's state, and the window told.
void UpdateIrStatus();
// A line for the log, stamped with the local time.
void IrLogLine(const Text& text);
// The receiver off (run start and end).
void ResetIrForRun();
// Everything back to power-on, the log emptied (tests).
void ResetIr();

// The window: refresh the status line; append the newest log line (the
// window drops its first lines beyond 200 itself).
struct IrWindowHooks {
  void (*Status)() = nullptr;
  void (*LogAdded)(const Text& line) = nullptr;
};
extern IrWindowHooks IrWindowHook;
