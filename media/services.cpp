// The display and sound state back to its start (tests); sound lives in media/sound/.
#include "media/services.h"

#include "media/display/panel.h"

void ResetMediaServices() {
  for (FontRecord& f : FontTable) f = FontRecord();
  CurrentFont = 1;
  FontScale = 1;
  GraphicsForeColour = 0xFFFFFF;
  GraphicsBackColour = 0;
  ResetDisplayModel();
  ResetSound();
}
