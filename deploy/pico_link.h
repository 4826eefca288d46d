// The deploy link to a real Pico: sending lines, reading and logging what the
// Pico sends, waiting for bytes or for its prompt while the windows stay
// responsive and Cancel is honoured, and the deploy log.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "deploy/byte_port.h"

// What the link needs of its surroundings. Unset hooks fall back to the
// steady clock, a plain sleep, no event polling and no log view.
struct DeployLinkHooks {
  std::function<long long()> now;              // milliseconds
  std::function<void(int ms)> sleep;           // used only while no port is open
  std::function<void()> pollEvents;            // drains window events; may set DeployCancel
  std::function<void(const std::string&)> logLineAdded;  // a new line of the deploy log
};
extern DeployLinkHooks LinkHooks;

// State of one deploy (texts hold one character per byte).
extern std::unique_ptr<BytePort> DeploySerial;
extern std::string PicoRxText;     // received since the caller last emptied it (no NULs)
extern long long LastPicoRxTime;
extern std::string RxLogLine;      // the received line not yet logged
extern bool RxLogAfterCr;
extern bool DeployCancel;
extern bool DeployPortFailed;      // the open port broke; logged once
extern std::string DeployLogText;  // lines ended by CR LF
extern long long DeployStartTime;

long long DeployNow();
// Empties the log and the received text and starts the log's clock.
void StartDeployLog();

// Reads what waits (at most 4096 bytes) into PicoRxText and the log; the
// number of bytes read, NULs included.
int DeployReadSerial();
// Waits ms milliseconds, reading the port all the while.
void WaitWithEvents(int ms);
// The next byte (not logged, not kept), or -1 on time-out or Cancel.
int ReadPicoByte(int ms);
void DeployPollEvents();
// True when the Pico's prompt (text ending in ">" then 300 ms of quiet) came
// within ms milliseconds.
bool WaitForPicoPrompt(int ms);

// Drops escape sequences and control characters but CR, LF and TAB; line
// ends become LF.
std::string StripTerminalCodes(const std::string& text);
// Writes received characters to the log, line by line.
void LogPicoRx(const std::string& text);
void WriteDeployLog(const std::string& text);
void FlushDeployRx();
// Sends the text and logs it as "TX: " + label (made from the text when
// empty). Neither waits nor reads.
void DeploySendLine(const std::string& text, const std::string& label = {});

// The log's form of a text: control characters and those from 127 up as
// "<hex>", CR as "<CR>" when crName is set.
std::string LogVisible(const std::string& text, bool crName);
// The password of OPTION WIFI and WEB CONNECT hidden behind "****".
std::string MaskSecrets(const std::string& line);
