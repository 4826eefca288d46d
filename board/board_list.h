// The board models the simulated Pico can be, read from the commands folder
// (hardware.lst and the command-list files) and merged with a built-in list,
// and the command sets and flags of the chosen model that the interpreter's
// gates, the checker, the colouring and the board features read.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "interp/program/text.h"

// ---- The chosen board ---------------------------------------------------
// Upper-case word (functions with their "$") to usage text.
using BoardWordMap = std::map<Text, Text>;
extern BoardWordMap BoardCommands;
extern BoardWordMap BoardFunctions;
extern Text BoardName;
extern int IsWebMite;
extern int IsRp2350;
extern int IsVgaBoard;
// 1 while the sets above came from the commands folder; 0 means every word the
// simulator knows is allowed.
extern int BoardCommandsLoaded;
// Whether a statement's first word (upper-case) is a command of the chosen
// board: a word of its command lists, or with no board chosen any command
// the simulator knows. Any other word is the program's own name (a
// variable, an array, a SUB), as on a board whose firmware lacks that
// command. The run and the checker both ask this.
bool IsBoardCommand(const Text& word);

// ---- The board list -----------------------------------------------------
constexpr int kMaxBoardModels = 64;
constexpr int kBoardMenuFirstItem = 500;
// Path of the commands folder with its trailing "/", empty when none was found.
extern std::string CommandsFolder;
extern Text BoardModelName[kMaxBoardModels];
extern int BoardModelImplemented[kMaxBoardModels];
extern int BoardModelCount;
// Upper-case model name to its comma list of command files (implemented rows).
extern std::map<Text, Text> BoardFiles;
extern int BoardIndex;
extern Text BoardListNote;
// The last status-bar text of the board list (also sent to the status hook).
extern Text BoardStatusText;

// The board pop-up menu as the windows draw it: item 500 + row.
struct BoardMenuItem {
  int id = 0;
  Text text;
  bool enabled = true;
  bool checked = false;
};
extern std::vector<BoardMenuItem> BoardMenu;
extern bool BoardMenuExists;

// What the board list asks of the windows. Every hook may stay unset.
struct BoardListHooks {
  std::function<void(const Text&)> setStatus;       // status bar
  std::function<void()> buildKeywordStyles;         // editor word colouring
  std::function<void()> boardMenuRebuilt;           // pop-up menu changed
  std::function<void(const Text&)> setBoardButton;  // Pico window button caption
  // The display panel for a VGA or HDMI board: asked only when the display
  // window exists and its panel name does not begin with "VGA_".
  std::function<bool()> displayWindowExists;
  std::function<Text()> currentPanelName;
  std::function<void(const Text&, const Text&)> configureDisplayPanel;
  // After a new model was chosen: title, board picture, menu bar, rescan.
  std::function<void()> boardChanged;
};
extern BoardListHooks BoardHooks;

// Empties the board list, the sets and the flags (tests; start-up state).
void ResetBoardList();

// The executable's folder with its trailing "/".
std::string FindAppFolder();
// The commands folder (with trailing "/") holding common.txt: beside the
// executable, in an installed build's share/vantrel/commands, or one folder
// up (the build tree's test programs); empty when there is none.
std::string FindCommandsFolder();
// Tests and the headless driver may name the folder to use; an empty text
// puts the search back. "-" means no commands folder at all.
extern std::string CommandsFolderOverride;

// Reads hardware.lst, merges the built-in list, builds the menu and selects
// the first implemented row.
void ReadBoardList();
// Adds the entries of one command-list file of the commands folder; 1 when
// it could be read.
int ReadCommandFile(const Text& fileName);
// Fills the sets and flags for one model and reports in the status bar.
void LoadBoardCommands(const Text& modelName);
// Makes a row the chosen model; rows out of range or not implemented are ignored.
void SelectBoardModel(int row);
// A board menu item was chosen (500 + row); ignored while a program runs.
void ChooseBoardMenuItem(int itemId, bool programRunning);
// Row of the model whose name equals `name` without regard to case, -1 none.
int FindBoardModel(const Text& name);
// Selects the named model (as the saved Hardware setting or --board does);
// false when no implemented row has that name.
bool SelectBoardByName(const Text& name);

// The parsing rules of the two file kinds, for the readers above and tests.
// One hardware.lst line: true when it is a board row (name and file list set).
bool ParseHardwareLine(const Text& line, Text& name, Text& files);
// One command-list line: kind ("CMD"/"FUNC"/other), keyword and usage; false
// for a comment or a line without a keyword.
bool ParseCommandLine(const Text& line, Text& kind, Text& keyword, Text& usage);
