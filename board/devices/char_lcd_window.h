// The Character LCD window's behaviour: made at the first INIT.
#pragma once

// Sets the model's show hook (the window itself is made on first use).
void InstallCharLcdWindow();
