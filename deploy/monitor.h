// The console monitor: while it is on, the console shows what the real Pico
// prints and what is typed in the console goes straight to the Pico.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "deploy/byte_port.h"
#include "interp/program/text.h"

extern bool MonitorMode;            // the console shows the real Pico
extern std::string MonitorPortName;

// The console window's side of the monitor; every hook may stay unset.
struct MonitorWindowHooks {
  // Ticks or unticks "Monitor real-world device".
  std::function<void(bool ticked)> setBoxTicked;
  // The console's input box, Ctrl+C button, shortcuts and title follow the
  // monitor (on: "Send:" and the keys go to the Pico).
  std::function<void(bool on)> monitorSwitched;
  // Asks for the port's name; "" when the user gave none.
  std::function<std::string()> askPortName;
};
extern MonitorWindowHooks MonitorHooks;

// Starts the monitor on the given open port, or on DeployPort when none is
// given; true when it is on.
bool StartRealPicoMonitor(std::unique_ptr<BytePort> port);
// Ends the monitor; the reason is named in the console line.
void StopMonitoring(const Text& reason);
// Called by the main loop after every event: shows what the Pico sent.
void PollRealPico();
// Sends typed text to the Pico while the monitor is on.
void SendToRealPico(const Text& text);
// What the decoder shows, for the deploy's hand-over (text received after RUN).
void ShowRealPicoOutput(const std::string& text);
