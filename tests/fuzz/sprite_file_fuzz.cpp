// The sprite text file reader on arbitrary bytes: no header size or count
// may make it allocate beyond its caps or read past the text, and every
// sprite it returns holds exactly width x height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "media/display/sprite_files.h"
#include "media/display/sprites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  SpriteFileContents f = ReadSpriteFile(in, 0x123456, 64);
  if (f.Status != SpriteFileStatus::Ok) {
    if (!f.Sprites.empty()) std::abort();
    return 0;
  }
  if (!SpriteSizeAllowed(f.Width, f.Height) || int64_t(f.Sprites.size()) > f.Count || f.Count > 64 ||
      f.Complete > int64_t(f.Sprites.size()))
    std::abort();
  for (const auto& s : f.Sprites)
    if (s.size() != size_t(f.Width) * size_t(f.Height)) std::abort();
  return 0;
}
