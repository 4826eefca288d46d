// Stand-ins for what of the display is not built yet (sound lives in media/sound/).
#include "media/services.h"

#include "interp/parse.h"
#include "media/display/panel.h"

namespace {
void NotSimulated(const char* what) { RaiseError(std::string(what) + " is not simulated yet"); }
}  // namespace

void FramebufferCommand(const Text&) { NotSimulated("FRAMEBUFFER"); }
void SpriteCommand(const Text&) { NotSimulated("SPRITE"); }
void GuiCommand(const Text&) { NotSimulated("GUI"); }
void LoadImageCommand(const Text&) { NotSimulated("LOAD IMAGE"); }
void SaveImageCommand() { NotSimulated("SAVE IMAGE"); }

void SpriteFunction(ValueRecord&) { NotSimulated("SPRITE()"); }
void TouchFunction(ValueRecord&) { NotSimulated("TOUCH()"); }

void ResetMediaServices() {
  for (FontRecord& f : FontTable) f = FontRecord();
  CurrentFont = 1;
  FontScale = 1;
  GraphicsForeColour = 0xFFFFFF;
  GraphicsBackColour = 0;
  ResetDisplayModel();
  ResetSound();
}
