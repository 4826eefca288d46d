// Parts of the application that only some programs use (the sound decoders,
// the audio device, the serial ports, the web engine) are built as modules
// of their own and loaded the first time they are needed, so start-up
// neither loads nor links their libraries. Each module has one typed wrapper
// that loads it through here; nothing else touches a module.
#pragma once
#include <string>

// The entry point `symbol` of the module file (e.g. "libvantrel_audio.so"),
// loading the module on the first call; a module that failed to load is not
// tried again.
// The module is looked for beside the executable, one folder up (the tests
// and benchmarks) and in the installed lib/vantrel folder. nullptr with the
// reason in error when it cannot be loaded.
void* LoadModuleEntry(const std::string& file, const char* symbol, std::string& error);

// True once the module file has been loaded in this process.
bool ModuleLoaded(const std::string& file);
