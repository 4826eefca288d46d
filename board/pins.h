// The thirty GPIO pins of the simulated Pico: their state, the header-pin map,
// pin arguments, claiming a pin for a device, the names and values that lists
// and tips show, and the reset at the start of a run. The statements that set
// and drive pins (SETPIN, PIN( ) =, PORT, PWM, SERVO, PULSE) and the tick that
// advances them with time live beside this file and share these globals.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "interp/program/run_state.h"
#include "interp/program/text.h"

struct BusPinTable;
class ValueRecord;

enum PinModeCode { kPinOff = 0, kPinDout = 1, kPinDin = 2, kPinAin = 3, kPinPwm = 4,
                   kPinReserved = 5, kPinCounting = 6 };
enum CountModeCode { kCountNone = 0, kCountFin = 1, kCountPin = 2, kCountCin = 3 };
constexpr int kPinCount = 30;        // GP0 to GP29
constexpr int kHeaderPins = 40;      // physical pins 1 to 40
// Pin numbers 41 to 44 name the GPIOs the Pico keeps off its header (GP23,
// GP24, GP25 and GP29), as the boards' documentation numbers them.
constexpr int kPinNumbers = 44;
constexpr int kPwmSlices = 8;
constexpr int kLedPin = 25;          // GP25 drives the on-board LED
constexpr double kPinFullVolts = 3.3;
// The simulated Pico runs from USB: VBUS is present and VSYS is 5 V, which
// GP29 (and the ADC's fourth channel) reads through a divider by three.
constexpr double kVsysThirdVolts = 5.0 / 3;

// One pin's columns of the pin table. ResetPinState clears every field except
// PinVolts, CountOption and PinLedColours.
struct PinState {
  int PinMode = kPinOff;      // a PinModeCode
  int PinLevel = 0;           // 0 or 1
  double PinVolts = 0.0;      // analogue input / counting-signal slider, 0 to 3.3
  int PinAraw = 0;            // the analogue pin was set as ARAW
  int PinIntKind = 0;         // 0 none, 1 rising (INTH), 2 falling (INTL), 3 both (INTB)
  Text PinIntHandler;         // interrupt SUB or label
  int PinIntPending = 0;      // set by RaisePinInterrupt, cleared by the interrupt scheduler
  double PwmDuty = 0.0;       // percent
  int PinIsServo = 0;
  double ServoPosition = 0.0; // -120 to 120
  int CountMode = kCountNone; // a CountModeCode
  int CountOption = 0;        // FIN gate ms, or CIN edge option
  double CountValue = 0.0;    // running CIN count
  int64_t PulseEnd = 0;       // ms clock, 0 = no background PULSE running
  // The level the pin drives as an output: PIN( ) = and PORT( ) = write it,
  // PIN( ) = also before SETPIN makes the pin an output; SETPIN DOUT drives
  // it and SETPIN for any other use clears it.
  int OutputLatch = 0;
  Text PinUse;                // what a mode-5 pin is taken by ("IR", "COM1 TX" ...)
  Text PinName;               // the program's name for the pin
  int PinLedColours = -1;     // custom LED colour on the board picture, -1 default
};

extern PinState PinTable[kPinCount];

// A pin the program's SETPIN statements will set up, as read before the run
// (ScanHardwareUse): its GP number and the mode word (or bus) given it. The
// Pins in use list shows those the run has not set up yet.
struct ProgramPinUse {
  int Gp = 0;
  Text Mode;
};
extern std::vector<ProgramPinUse> ProgramPinUses;
// True once a pin interrupt was raised and until the interrupt scheduler finds
// no pin due: between two statements it looks at the thirty pins only then.
extern LookFlag& PinInterruptRaised;
extern int PhysicalPinMap[kPinNumbers + 1];  // pin number -> GP, -1 power/ground
extern double PwmFrequency[kPwmSlices];      // Hz of each PWM slice
// Each slice's options: counting up and down (phase-correct), held until PWM
// SYNC starts it (deferred), and the offset PWM SYNC gave it (percent of the
// period, -1 none).
extern int PwmPhaseCorrect[kPwmSlices];
extern int PwmDeferred[kPwmSlices];
extern double PwmSyncOffset[kPwmSlices];
// A slice PWM or SERVO started and PWM n, OFF has not stopped: its PWM pins
// are locked to PWM.
extern int PwmRunning[kPwmSlices];
// The share of each period a PWM pin is high (0 to 1): its duty, turned
// round for a negative (inverted) duty; 0 while its slice waits for PWM SYNC.
double PwmHighShare(int gp);
extern int HeartbeatOn;
extern int64_t HeartbeatNext;                // ms clock of the next heartbeat toggle
extern int BigLedPin;                        // first DOUT pin since the reset, -1 none
extern std::map<Text, int> PinNameMap;       // upper-cased pin name -> GP
extern Text PinArgName;                      // name the last ParsePinArg read, or empty
extern int64_t CountTickTime;                // previous counting step, -1 = not set
// The part of a ms that short pulses took and the simulated clock has not
// shown yet (0 to 1).
extern double PulseClockCarryMs;

// Pin views (Pins in use list, board picture): the GUI installs its redraw
// here; without one the IDE link's view refresh runs.
using PinViewRefresh = void (*)();
extern PinViewRefresh PinViewRefreshHook;
void RefreshPinsInUse();

// Pin argument at the parse cursor: GP number 0..29, or -1 after an error.
int ParsePinArg();
// The same through an argument cursor: a GPn standing alone in a kept list
// is taken from its kept word and a kept pin number that starts with a
// digit is run as the number it is; anything else is read by ParsePinArg.
class CommandArguments;
int ParsePinArg(CommandArguments& a);
// The two ends of a pin argument, for a form decoded once: whether GP `gp`
// (0..29) may be named on this board, and the GP of a pin given by its
// number; false or -1 after the error ParsePinArg raises there.
bool GpPinAllowed(int gp);
// "GP" and digits at the cursor (after blanks): their number (at most
// 1000000), the cursor after them; -1, the cursor unmoved, for anything else.
int64_t ReadGpNumber();
// A name standing alone at the cursor, before ",", ")" or the end (the name
// a pin argument gives the pin when it names a variable); empty for
// anything else. The cursor stays.
TextView LonePinName();
int PinOfNumber(double x);
// Marks a pin as taken by a device function; never raises an error.
void ClaimPin(int gp, const Text& use);

Text PinModeName(int gp);
Text CountModeName(int gp);
double PinValue(int gp);
double CountingPinValue(int gp);
double PinInputFrequency(int gp);
Text PinFrequencyText(int gp);
Text PinCapabilityText(int gp);
// The header pin 1 to 40 of a GP pin, 0 for one off the header.
int PhysicalPinOfGP(int gp);
// The pin number 1 to 44 of a GP pin on this board, 0 when it has none (the
// WebMite's WiFi pins).
int PinNumberOfGP(int gp);
// GP23, GP24, GP25 and GP29: the pins the Pico wires to itself (power mode,
// VBUS sense, LED, VSYS), on a WebMite the WiFi chip's.
bool IsBoardOwnPin(int gp);
Text PowerPinName(int physical);
void CheckPinInterrupt(int gp, int oldLevel, int newLevel);
// The pin's interrupt is due: its routine runs before the next statement. The
// one way a pin's PinIntPending is set, as it keeps PinInterruptRaised right.
void RaisePinInterrupt(int gp);
// PWM slice of a GP pin (even pins the A output, odd the B output).
inline int PwmSliceOf(int gp) { return (gp / 2) % kPwmSlices; }

// LIST PINS.
void ListPins();
// The pin table as text, one line per pin that is not OFF (tests, the driver).
Text DumpPinTable();

void BuildPhysicalPinMap();
void ResetPinState();
// What a new run clears of the pins besides ResetPinState (also for CHAIN):
// the CIN counts and the counting clock.
void ResetPinsForRun();

// ---- Statements and functions --------------------------------------------
void SetPinCommand(TextView rest);
// SETPIN's mode word at the parse cursor, upper-cased, as written ("0" for
// OFF written as 0), so a PWMnx channel can be checked against its pin.
Text ReadSetPinWord();
// The mode a SETPIN word names: PWM for PWM1A and its like.
Text SetPinModeOf(const Text& word);
// Both at once, for readers that need only the mode.
Text ReadSetPinMode();
// Why a pin cannot take a new mode (a PinModeCode) while it is locked to its
// function: PWM while its slice runs, an input ADC OPEN samples until ADC
// CLOSE. Empty text when it may.
Text PinLockRefusal(int gp, int mode);
// SETPIN pins..., bus (the bus its last argument names).
void SetPinBusFunction(const std::vector<Text>& args, const BusPinTable& bus);
// A bus (its SETPIN word: "I2C", "SPI2", "COM1" ...) opens only on pins
// SETPIN gave it: true when every role has its pin, else raises "<statement>:
// the pins must be defined first (SETPIN ...)" and gives false.
bool RequireBusPins(const Text& word, const Text& statement);
// The bus closed: each pin it held goes back to not configured (OFF).
void ReleaseBusPins(const Text& word);
void PinCommand(TextView rest);
void PortCommand(TextView rest);
void PwmCommand(TextView rest);
void ServoCommand(TextView rest);
void PulseCommand(TextView rest);
// PIN( ) and PORT( ) in an expression, the cursor just after the name.
void PinFunction(ValueRecord& result);
void PortFunction(ValueRecord& result);
// What they read, once their arguments are known: a pin's value, PIN(TEMP),
// and PORT( ) of a list of GP numbers (false after its error).
double PinReadValue(int gp);
double ChipTemperatureValue();
bool PortReadValue(const std::vector<int>& pins, ValueRecord& result);
// "(" start, count pairs ")" at the parse cursor into a list of GP numbers.
bool ParsePortGroups(std::vector<int>& pins);
// One start, count pair of a PORT list added to `pins`; false after its error.
bool AddPortGroup(std::vector<int>& pins, int start, double count);
// A PORT statement's or read's pin list, lent from lists kept between runs
// (one per PORT in progress: a count or value may read PORT again), so a
// PORT that runs again allocates none.
class PortPins {
 public:
  PortPins();
  ~PortPins();
  PortPins(const PortPins&) = delete;
  PortPins& operator=(const PortPins&) = delete;
  std::vector<int>& List() { return *list_; }

 private:
  std::vector<int>* list_;
};
// The DS18B20 model's temperature, on which PIN(TEMP) bases the chip's; the
// 1-Wire model installs its reader (without one: 21.5 degrees).
using TemperatureSource = double (*)();
extern TemperatureSource ChipTemperatureSource;
// Levels of GP base .. base+count-1 (numbers mod 32; 30 and 31 read 0) as bits.
int64_t ReadPinLevels(int base, int count);
