// Variables kept beyond the moment: VAR SAVE / RESTORE / CLEAR through the
// simulated flash file savedvars.txt, and SAVE / LOAD CONTEXT in memory.
#pragma once
#include <map>
#include <string>

#include "interp/values/variables.h"

// Key -> the rest of its line (fields 2 to 8, TAB-separated).
using SavedVarsMap = std::map<Text, Text>;

constexpr int kSavedVarsLimit = 16384;

// The globals SAVE CONTEXT put aside (until the application closes).
extern VariableMap SavedContext;
extern bool SavedContextPresent;

void VarCommand(TextView rest);
// The flash folder: VANTREL_FLASH_DIR when set, else the folder a test or the
// application gave (SetFlashFolder), else $XDG_CONFIG_HOME/Vantrel/Flash
// (~/.config when unset). Made when missing.
void SetFlashFolder(const std::string& folder);
std::string FlashFolderPath();
std::string SavedVarsPath();
// Fills the map from the file (empty when there is none). A damaged or
// foreign file gives false and the reason in problem (no error raised).
bool ReadSavedVarsFile(SavedVarsMap& map, Text& problem);
// Size limit, then the whole file through a temporary file and a rename;
// raises the error and gives false when refused or not written.
bool WriteSavedVars(const SavedVarsMap& map);
Text FormatSavedVarLine(const VariableRecord& record);
Text HexEncodeText(TextView text);
Text HexDecodeText(TextView hex);
void DeleteSavedVars();
// SAVE CONTEXT [CLEAR] / LOAD CONTEXT [KEEP], the cursor after CONTEXT.
void SaveLoadContext(bool save);

// Test support: no saved context.
void ResetSavedContext();
