// The I2C Devices and I2C master windows get their behaviour.
#pragma once

void InstallI2cWindows();
