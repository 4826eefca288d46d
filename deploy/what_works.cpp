// The What works text: a title, a few words on testing, twelve sections.
#include "deploy/what_works.h"

#include "deploy/checker.h"
#include "interp/run/runctl.h"
#include "interp/program/word_lists.h"

namespace {

// Builds the help text that says what the simulator can do, as plain text with CR LF line ends.
// WhatWorksText puts a title and a short request in front of the sections that WhatWorksSections
// returns, in the order they were added. A section's body comes either from FormatWordList, fed
// with the program's own word lists, or from Items, which wraps hand-written entries through
// WrapHelpItem. Nothing is cached: each call builds the text anew.
const char16_t kCrLf[] = u"\r\n";

// Each item is wrapped by itself and starts on a new line, so the body is ready to print and ends
// with a line end. Items go in as null-ended literals: neighbouring literals with no comma between
// them are joined into one item before this runs, and a forgotten comma would silently merge two
// entries.
Text Items(std::initializer_list<const char16_t*> items) {
  Text body;
  for (const char16_t* item : items) body += WrapHelpItem(item);
  return body;
}

}  // namespace

// Packs words greedily: a word goes on the current line if it fits with its blank, else it opens
// the next one. The first line is indented by 4 and the others by 8, which sets off continuations
// from new items. With width 20, "abcdefgh ijklmnop" makes 4 + 8 = 12 characters, and 12 + 1 + 8 =
// 21 is too long, so the second word moves down; with width 21 both stay together.
Text WrapHelpItem(TextView item, size_t width) {
  Text out;
  Text line = u"    ";
  // The line starts with its indent, so its length can't tell whether a word is on it; this flag
  // does. It keeps a blank from being put before the first word and a line of mere indent from
  // being written.
  bool lineHasWord = false;
  size_t at = 0;
  while (at < item.size()) {
    while (at < item.size() && item[at] == u' ') ++at;
    // Only the blank separates words, so "MID$( ) =" is three words and a line may break inside
    // the brackets. Runs of blanks have been skipped above, and in the output one blank stands for
    // them.
    size_t end = item.find(u' ', at);
    if (end == TextView::npos) end = item.size();
    // Reached after trailing blanks or with an item of blanks alone: "RUN" followed by two blanks
    // leaves at and end both at 5, and going on would add an empty word.
    if (end == at) break;
    TextView word = item.substr(at, end - at);
    // The 1 is the blank that would go in front of the word. A word wider than the line isn't
    // split: with lineHasWord false it is taken anyway and sticks out past width.
    if (lineHasWord && line.size() + 1 + word.size() > width) {
      out += line + kCrLf;
      line = u"        ";
      lineHasWord = false;
    }
    if (lineHasWord) line += u' ';
    line += word;
    lineHasWord = true;
    at = end;
  }
  // Writes the last line, which the loop leaves unwritten; an empty item gives no text at all.
  if (lineHasWord) out += line + kCrLf;
  return out;
}

// The order of the pushes is the order in the text, and some entries lean on it with words such as
// "listed above" or "the same way", so moving a section or an item can make the wording wrong.
std::vector<WhatWorksSection> WhatWorksSections() {
  std::vector<WhatWorksSection> s;
  // This section and the next come from the program's own word lists, so a word added there shows
  // up here without an edit; the sections after them are typed by hand and have to be kept in step
  // with the code.
  s.push_back({u"COMMANDS", FormatWordList(SimulatedCommands)});
  s.push_back({u"FUNCTIONS", FormatWordList(CheckerFunctionNames)});
  // Where an item is split over source lines, the blank at the end of a piece matters: without the
  // one after "a.b members," the wrapper would see "members,whole-structure" as a single word.
  s.push_back({u"LANGUAGE",
               Items({u"IF / ELSEIF / ELSE, SELECT CASE, DO / LOOP, WHILE / WEND, FOR / NEXT, GOTO, GOSUB",
                      u"SUB and FUNCTION with arguments by reference (variables, elements, arrays)",
                      u"LOCAL, STATIC, CONST, DIM with 1 or 2 dimensions",
                      u"MID$( ) =, BYTE( ) =, BIT( ) =, CAT, EVAL",
                      u"long strings in integer arrays (LONGSTRING, LMID( ) =, the L functions)",
                      u"OPTION EXPLICIT / DEFAULT / BASE / ANGLE, DATA / READ / RESTORE",
                      u"ON ERROR SKIP / IGNORE / ABORT / CLEAR, ON n GOTO / GOSUB",
                      u"EXECUTE, CLEAR, ERASE",
                      u"TYPE ... END TYPE structures (nested, arrays of them, DIM with values, a.b members, "
                      u"whole-structure assignment, AS type in arguments)",
                      u"STRUCT COPY / CLEAR / SWAP / SORT / EXTRACT / INSERT / PRINT / SAVE / LOAD and "
                      u"STRUCT(FIND / SIZEOF / OFFSET / TYPE)",
                      u"the operators + - * / \\ MOD ^ << >> AND OR XOR NOT INV, comparisons (=< and => too) and string +"})});
  s.push_back({u"PINS AND THE PICO PICTURE",
               Items({u"SETPIN modes DOUT / DIN (PULLUP, PULLDOWN) / AIN / PWM / IR / INTH / INTL / INTB / OFF and "
                      u"the COM1 / COM2, I2C / I2C2, SPI / SPI2 pins (blue labels)",
                      u"clicking an input's label, dragging an analogue slider",
                      u"PWM duty and dimming LED, SERVO angle on the label",
                      u"pin interrupts with IRETURN, SETTICK, PULSE, PORT",
                      u"ADC OPEN / FREQUENCY / START / RUN / CLOSE on the GP26 to GP28 sliders",
                      u"right-click a pin's LED for its colour", u"Options > Pin Hover Tips"})});
  // The quotes in OPEN "COMn:" AS #n are escaped and count as one character each when the width is
  // measured. The camera entry is three literals but one item, as no comma stands between them.
  s.push_back({u"MODULES (View and Window menus: a module is listed once the program uses it)",
               Items({u"Console",
                      u"Serial Terminal (COM1 / COM2 opened with OPEN \"COMn:\" AS #n; a receive interrupt with "
                      u"OPEN \"COMn: baud, buf, int, level\")",
                      u"I2C Devices (DS3231, LM75, PCF8574, 24C32, generic, live registers, bus log)",
                      u"Servos (a dial per servo pin with its angle, pulse width and position)",
                      u"Camera (CAMERA OPEN for an OV7670, or an OV2640 / OV5640 on RP2350 boards; CAPTURE onto the "
                      u"display, CAPTURE JPEG files, CHANGE for movement, TEST colour bars, REGISTER; the picture is a "
                      u"test scene or a picture of yours, with a red box to drag)",
                      u"WS2812 LEDs (types O, B, S and W, up to 256 per pin; BITSTREAM and DEVICE "
                      u"SERIALOUT are logged on the Pico Device window's Activity list)",
                      u"Keypad (4 x 4 or 4 x 3)",
                      u"Character LCD (LCD and I2CLCD: 2 x 16 growing to 4 x 20 or 40 columns, backlight, cursor, "
                      u"CMD and DATA bytes)",
                      u"Wii controller (WII CLASSIC or NUNCHUCK OPEN with sliders and buttons, DEVICE(WII ...), the "
                      u"button interrupt)",
                      u"GPS (GPS( ) from a fix set in the window, moving along a track; OPTION GPS; LOCATION on "
                      u"RP2350 boards)",
                      u"Pulse / Distance (PULSIN( ) and DISTANCE( ), HC-SR04)",
                      u"DS18B20 Temperature (TEMPR( ), TEMPR START, or no sensor)",
                      u"WiFi Sim (networks for WEB SCAN, connect and drop, IP address, signal, latency, packet loss, "
                      u"the time WEB NTP gives, name and password checks)",
                      u"IR Remote (NEC codes to IR dev, key, int; IR SEND logged and looped back)",
                      u"RTC GETTIME / SETTIME / GETREG / SETREG on the DS3231 (added at &H68 when needed)",
                      u"the Command and Breakpoints window (Window > Breakpoints / Command): the command box with its "
                      u"history of the last 20 commands and three rows of conditional breakpoints (watch a variable, "
                      u"a whole array or a named pin, break on value change, increase, decrease, equals, greater, "
                      u"less, rising or falling edge; a red light marks the row that stopped; On to use a row, x to "
                      u"clear it)",
                      u"SPI (a simulated MCP3008 ADC)",
                      u"Files (drive A: is a folder on this computer, Options > Drive A:)",
                      u"Pico Device (flash slots, library, drive A: files, From PC / To PC, Reset with OPTION AUTORUN, "
                      u"firmware update in BOOTSEL mode with Copy UF2 File)"})});
  // The MM.INFO item names five OPTION entries, BASE, EXPLICIT, DEFAULT, AUTORUN and ANGLE; the
  // last section speaks of "the five listed above", so adding one here means changing the number
  // there.
  s.push_back({u"THE SIMULATED PICO (the code window is the program memory)",
               Items({u"NEW, LIST, SAVE / LOAD file$ [, R] [, C], RUN file$ [, cmdline$], CHAIN, EDIT",
                      u"AUTOSAVE [CRUNCH / APPEND] as a window to paste into",
                      u"FLASH SAVE / OVERWRITE / LOAD / RUN / CHAIN / LIST / ERASE [ALL] / DISK LOAD",
                      u"LIBRARY SAVE / DELETE / LIST / LOAD / DISK SAVE / DISK LOAD (run before every program)",
                      u"XMODEM, YMODEM, ZMODEM SEND / RECEIVE / CRUNCH with a file dialog for the PC",
                      u"UPDATE FIRMWARE, CPU RESTART, CPU SLEEP, OPTION AUTORUN, MM.CMDLINE$",
                      u"VAR SAVE / RESTORE / CLEAR kept in the flash folder",
                      u"WATCHDOG [HW] ms / OFF, MM.WATCHDOG, MM.INFO(BOOT)",
                      u"MM.INFO( ) of VERSION, CPUSPEED, DEVICE, PLATFORM, ID, BOOT, UPTIME, CURRENT, PATH, DRIVE, "
                      u"SDCARD (DISABLED: there is no SD card), FREE SPACE, DISK SIZE, EXISTS FILE / DIR, FILESIZE, "
                      u"FLASH (the slot the program was loaded from, 0 for none), FLASH ADDRESS n, HEAP, STACK, "
                      u"VARCNT, LINE, OPTION BASE / EXPLICIT / DEFAULT / AUTORUN / ANGLE, PIN, PINNO, MAX GP, "
                      u"MAX CONNECTIONS, PWM COUNT, PWM DUTY channel, A|B, ADC, SOUND, TOUCH, LCDPANEL, HPOS, VPOS, "
                      u"HRES, VRES, FONTWIDTH, FONTHEIGHT, PS2, USB n, SYSTEM I2C (NOT SET), IP ADDRESS"})});
  // TCP STREAM, SMTP and REQUEST are named here and again in the last section; when one of them
  // changes its state, both places need the edit.
  s.push_back({u"BOARDS (the Hardware button above the Pico picture, or Simulate > Hardware)",
               Items({u"the board in the title bar, the Pico W picture for a WebMite",
                      u"PicoMite and WebMite on RP2040 (Pico / Pico W) or RP2350 (Pico 2 / Pico 2 W)",
                      u"RP2350 extra commands and MM.INFO(CPUSPEED) 150000000",
                      u"STEPPER on RP2350 boards: axes X, Y, Z and A moved with trapezoidal speed profiles "
                      u"(positions only, no step pulses) from G-code lines (G0 to G4 with arcs by I and J or R, G17, "
                      u"G20 inches, G21, G28, G90, G91, G92, M3 to M5, F, S, P; one word of each group a line), "
                      u"soft limits, STATUS and PEEK(STEPPER ...); its events and lines go to the Pico "
                      u"Device window's Activity list",
                      u"WebMite: GP23, GP24, GP25 and GP29 belong to the WiFi chip, a pretend network at 192.168.1.50 "
                      u"with WEB CONNECT, WEB NTP (sets the clock), WEB SCAN, the web server answering the Web Browser "
                      u"(WEB TCP INTERRUPT, TCP READ / SEND / CLOSE, TRANSMIT PAGE with {expressions} filled in, FILE, "
                      u"CODE), the Messages window (MQTT broker, UDP, replies for TCP CLIENT REQUEST, a log to save and "
                      u"replay), JSON$( ), MM.INFO(IP ADDRESS / MAX CONNECTIONS), OPTION WIFI",
                      u"TCP STREAM, SMTP and REQUEST need Check and Deploy"})});
  s.push_back({u"SOUND",
               Items({u"PLAY TONE, PLAY SOUND 1-4 with channels L/R/B and waveforms S/Q/T/W/P/N/U/O, STOP / PAUSE / "
                      u"RESUME / VOLUME, WAV / FLAC files, MP3 files on the RP2350 boards, MODFILE, LOAD SOUND, "
                      u"MM.INFO(SOUND), Options > Mute Sound",
                      u"PLAY SAMPLE with attack, decay, sustain, release and PLAY RELEASE",
                      u"MIDIFILE, a folder of files with NEXT / PREVIOUS", u"MODSAMPLE",
                      u"TTS (the system's speech synthesizer)",
                      u"MIDI / MIDI CMD / NOTE ON / NOTE OFF (the system's MIDI synthesizer)", u"HALT / CONTINUE"})});
  s.push_back({u"GRAPHICS",
               Items({u"Window > Modules > Display with the panel of OPTION LCDPANEL or MODE, zoomed, BACKLIGHT",
                      u"CLS, PIXEL, LINE, BOX, RBOX, CIRCLE, ARC, TRIANGLE, POLYGON (also with arrays), COLOUR, RGB( ) "
                      u"with colour names, PIXEL( ), MM.HRES / MM.VRES",
                      u"FONT and TEXT in the eight built-in fonts and DEFINEFONT fonts, scaled, aligned, vertical or "
                      u"turned",
                      u"LOAD BMP / JPG / PNG (any of the three, by content), SAVE IMAGE as BMP, BLIT READ / WRITE "
                      u"(mirrored, flipped, without the transparent colour) / LOAD / CLOSE and the copy form",
                      u"FRAMEBUFFER CREATE / LAYER / WRITE / COPY / MERGE (also in the background) / CLOSE; "
                      u"CREATE 2 and LAYER TOP on the RP2350 boards",
                      u"the mouse on the Display window as the touch screen: TOUCH(X / Y), GUI INTERRUPT, GUI BITMAP "
                      u"/ TEST TOUCH / TEST LCDPANEL",
                      u"SPRITE LOAD from sprite files, LOADBMP / LOADPNG from pictures, LOADARRAY, READ, WRITE, SHOW, "
                      u"HIDE (ALL), RESTORE, NEXT and MOVE, SCROLL, COPY, SWAP, CLOSE, SET TRANSPARENT, collisions "
                      u"with SPRITE INTERRUPT, SPRITE( )"})});
  // The ARRAY item leans on the MATH item before it, which lists SET, ADD, SLICE and INSERT too;
  // the two have to agree.
  s.push_back({u"MATH",
               Items({u"MATH RANDOMIZE, SET, SCALE, ADD, CLAMP, V_PRINT, M_PRINT, INTERPOLATE, WINDOW, SLICE, INSERT, "
                      u"POWER, SHIFT; matrices (M_INVERSE, M_TRANSPOSE, M_MULT, MATH(M_DETERMINANT)), vectors, "
                      u"quaternions, C_ADD ... C_DIV, FFT with INVERSE, MAGNITUDE and PHASE (large ones take a while; "
                      u"Stop still works)",
                      u"ARRAY SET, ADD, SLICE and INSERT (the same as MATH's)",
                      u"MATH( ) statistics (SUM, MEAN, MEDIAN, MAX, MIN, SD, MAGNITUDE, DOTPRODUCT, CORREL, CHI, CHI_P, "
                      u"CROSSING), LOG10, COSH, SINH, TANH, ATAN3, RAND and CRC8 / CRC12 / CRC16 / CRC32",
                      u"MATH AES128 (ECB, CBC, CTR), MATH(BASE64), LONGSTRING AES128 and BASE64: for compatibility "
                      u"with the board, not for security (an IV left out is drawn from the RND generator, which a "
                      u"seed makes predictable)",
                      u"MATH PID channels calling their SUB at the sample time, MATH SENSORFUSION MADGWICK and MAHONY"})});
  // XMODEM and AUTOSAVE are XmodemToPico and AutosaveToPico, and the hidden passwords are the
  // stars MaskSecrets puts in the log, so a change to those functions should be checked against
  // this wording.
  s.push_back({u"A REAL PICO",
               Items({u"Simulate > Check and Deploy (F2): checks the board and the program, sends it over USB serial "
                      u"(ttyACM / ttyUSB, or any device path typed in) by XMODEM or AUTOSAVE, reads it back to "
                      u"compare, can save it in a flash slot or on drive A: and RUN it; commands the simulator cannot "
                      u"run yet do not stop a deploy; the serial log is saved as deploy_log.txt, WiFi passwords hidden",
                      u"the console's Monitor real-world device box, a terminal on the real Pico, ticked after a RUN; "
                      u"an unplugged board ends it with a console line"})});
  // Menu names and shortcut keys are plain text here, with nothing tying them to the menus, so
  // renaming a command in the shell leaves this entry stale until it is edited too.
  s.push_back({u"EDITOR AND DEBUGGING",
               Items({u"syntax colouring, check before running (Ctrl+F7), error pop-ups",
                      u"reserved words in blue capitals and typed keywords made capitals (Options menu)",
                      u"breakpoints (not on blank or comment lines), Pause, Break / Continue, Stop, Step, Step Over, "
                      u"Skip Line, Trace (Simulate menu)",
                      u"TRACE ON / OFF with [line] numbers in the console, TRACE LIST n",
                      u"breakpoints and stepping inside a FUNCTION used in an expression",
                      u"editing while paused, reloading when changed on disk",
                      u"Find / Replace (Ctrl+F) with history, case, whole words, selection, skipping comments or "
                      u"strings, AutoWrap, F3 / Shift+F3",
                      u"the Variables and Pins In Use lists filled in before the program starts"})});
  // The items from OPTION LCDPANEL CONSOLE down to OPTION DISK LOAD say "refused the same way",
  // which points back to the PIO item before them; that one has to stay first of the group.
  s.push_back({u"NOT SIMULATED YET",
               Items({u"ASTRO, STAR and CMM2 of the RP2350 boards, TCP STREAM, SMTP and REQUEST of the WebMite, CSUB "
                      u"machine code, BLIT FRAMEBUFFER / MEMORY / MERGE / COMPRESSED, TRIANGLE SAVE / RESTORE and a "
                      u"few rarer commands: a program that reaches one stops with an error that names it (\"... a "
                      u"command that Vantrel does not simulate yet\")",
                      u"in-line PIO programs, .PROGRAM ... .END PROGRAM written as lines of the program: the run "
                      u"and the check refuse them at .PROGRAM; PIO ASSEMBLE pio, line$ takes the same lines",
                      u"OPTION LCDPANEL CONSOLE and NOCONSOLE, the console's output shown on the LCD panel and taken off "
                      u"it again: refused the same way",
                      u"LINE AA, the smoothed line, and COLOUR MAP, which maps colours through arrays: refused the "
                      u"same way",
                      u"OPTION DISK SAVE and OPTION DISK LOAD, the options saved to or loaded from a file: refused "
                      u"the same way",
                      u"each of these is refused wherever it stands: after THEN or ELSE, in EXECUTE and in the "
                      u"command box",
                      u"the other MM.INFO items, such as SYSTEM HEAP, BOOT COUNT, TRACK and the OPTION items but "
                      u"the five listed above: a program that asks for one stops with an error that names the item "
                      u"as not simulated yet"})});
  return s;
}

// Bodies arrive already wrapped, so this only joins them; the introduction isn't wrapped by code
// but broken into lines by hand, one kCrLf after each.
Text WhatWorksText() {
  // The version is typed into the title, not read from a constant, and so has to be changed here
  // by hand.
  Text text = u"Vantrel (Ver 1.2a)  -  what works and needs testing";
  text += kCrLf;
  text += u"Everything listed here runs in the simulator, but much of it has had little testing.";
  text += kCrLf;
  text += u"Please try it with your own programs, and report anything that behaves";
  text += kCrLf;
  text += u"differently from a real PicoMite.";
  text += kCrLf;
  // The second line end in a row makes the blank line between the introduction and the first
  // heading.
  text += kCrLf;
  for (const WhatWorksSection& section : WhatWorksSections()) {
    text += section.heading + kCrLf;
    text += section.body;
    // An item body ends its own last line, so this one adds the blank line that parts it from the
    // next heading.
    text += kCrLf;
  }
  return text;
}
