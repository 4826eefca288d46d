// The DS18B20 Temperature window's behaviour (the window is made at
// start-up): its slider sets the sensor's temperature, its box takes the
// sensor off the bus.
#pragma once

// Sets the window's handler and the model's refresh.
void InstallDs18b20Window();
// Shows (restored, texts refreshed) or hides the window, then the menu ticks.
void SetDs18b20Window(bool on);
// The temperature and last-use texts, from the model.
void RefreshTempView();
