// Stand-ins for what of the display is not built yet (sound lives in media/sound/).
#include "media/services.h"

#include "interp/parse.h"
#include "media/display/panel.h"

namespace {
void NotSimulated(const char* what) { RaiseError(std::string(what) + " is not simulated yet"); }
}  // namespace

void SpriteCommand(const Text&) { NotSimulated("SPRITE"); }

void SpriteFunction(ValueRecord&) { NotSimulated("SPRITE()"); }

void ResetMediaServices() {
  for (FontRecord& f : FontTable) f = FontRecord();
  CurrentFont = 1;
  FontScale = 1;
  GraphicsForeColour = 0xFFFFFF;
  GraphicsBackColour = 0;
  ResetDisplayModel();
  ResetSound();
}
