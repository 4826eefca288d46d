// The Keypad window's behaviour, and the PC keyboard handed to KEYDOWN.
#pragma once

// Sets the window's handler, the model's refresh and the keyboard reader.
void InstallKeypadWindow();
