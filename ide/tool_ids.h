// The control numbers of the device, network and deploy tool windows made at
// start-up, and the menu numbers their own keys deliver. Control numbers are
// unique across all windows (the IDE's own windows use ide/ids.h).
#pragma once

enum ToolControlId {
  // ---- 4 Serial Terminal
  kSerialLog = 44,
  kSerialPortChoice = 45,
  kSerialSendField = 46,
  kSerialSendButton = 47,
  kSerialAddCrBox = 48,
  kSerialClearButton = 49,
  kSerialOnTopBox = 74,
  kSerialFontButton = 75,

  // ---- 5 I2C Devices
  kI2cDeviceList = 50,
  kI2cAddButton = 51,
  kI2cRemoveButton = 52,
  kI2cPanelCaption = 53,
  kI2cTempLabel = 54,
  kI2cTempField = 55,
  kI2cTempSetButton = 56,
  kI2cClockText = 57,
  kI2cSetClockButton = 58,
  kI2cPinBox0 = 59,  // P0 .. P7 are 59 .. 66
  kI2cPinsText = 67,
  kI2cEraseButton = 68,
  kI2cRegisterList = 69,
  kI2cLogBox = 70,
  kI2cLogClearButton = 71,
  kI2cBusLog = 72,
  kI2cOnTopBox = 76,
  kI2cLogFontButton = 77,

  // ---- 6 Servos, 7 WS2812 LEDs
  kServoView = 73,
  kServoOnTopBox = 78,
  kWs2812View = 80,
  kWs2812OnTopBox = 81,

  // ---- 8 Keypad
  kKeypadOnTopBox = 82,
  kKeypadStatus = 83,
  kKeypadKey0 = 84,  // keys 0 .. 15 are 84 .. 99

  // ---- 9 Pulse / Distance
  kPulseOnTopBox = 100,
  kDistanceCaption = 101,
  kDistanceSlider = 102,
  kDistanceReadout = 103,
  kNoEchoBox = 104,
  kPulseCaption = 105,
  kPulseSlider = 106,
  kPulseReadout = 107,
  kNoPulseBox = 108,
  kSensorLastReading = 109,

  // ---- 10 Pico Device
  kDeviceOnTopBox = 141,
  kStorageStatus = 142,
  kFlashCaption = 143,
  kFlashList = 144,
  kFlashSaveButton = 145,
  kFlashLoadButton = 146,
  kFlashRunButton = 147,
  kFlashEraseButton = 148,
  kLibraryLine = 149,
  kLibraryListButton = 150,
  kLibraryDeleteButton = 151,
  kDriveACaption = 152,
  kDriveAList = 153,
  kFromPcButton = 154,
  kToPcButton = 155,
  kDriveADeleteButton = 156,
  kOpenFolderButton = 157,
  kDriveARefreshButton = 158,
  kResetPicoButton = 159,
  kBootselButton = 160,
  kActivityCaption = 161,
  kActivityLog = 162,

  // ---- 11 AUTOSAVE
  kAutosaveHint = 163,
  kAutosaveText = 164,
  kAutosaveSaveButton = 165,
  kAutosaveSaveRunButton = 166,
  kAutosaveCancelButton = 167,

  // ---- 12 DS18B20 Temperature
  kTempOnTopBox = 168,
  kTempCaption = 169,
  kTempSlider = 170,
  kTempReadout = 171,
  kNoSensorBox = 172,
  kTempLastReading = 173,

  // ---- 13 IR Remote
  kIrOnTopBox = 174,
  kIrDeviceLabel = 175,
  kIrDeviceField = 176,
  kIrKey0 = 177,  // keys 0 .. 20 are 177 .. 197
  kIrLoopBackBox = 198,
  kIrStatus = 199,
  kIrLog = 200,

  // ---- 14 WiFi Sim
  kWifiOnTopBox = 201,
  kWifiNetworksFrame = 202,
  kWifiNetworkList = 203,
  kWifiNameLabel = 204,
  kWifiNameField = 205,
  kWifiPasswordLabel = 206,
  kWifiPasswordField = 207,
  kWifiChannelLabel = 208,
  kWifiChannelField = 209,
  kWifiSecurityChoice = 210,
  kWifiAddButton = 211,
  kWifiRemoveButton = 212,
  kWifiConnectionFrame = 213,
  kWifiStatus = 214,
  kWifiConnectButton = 215,
  kWifiDropButton = 216,
  kWifiIpLabel = 217,
  kWifiIpField = 218,
  kWifiGatewayLabel = 219,
  kWifiGatewayField = 220,
  kWifiSignalLabel = 221,
  kWifiSignalSlider = 222,
  kWifiSignalReadout = 223,
  kWifiConditionsFrame = 224,
  kWifiLatencyLabel = 225,
  kWifiLatencySlider = 226,
  kWifiLatencyReadout = 227,
  kWifiLossLabel = 228,
  kWifiLossSlider = 229,
  kWifiLossReadout = 230,
  kWifiNtpLabel = 231,
  kWifiNtpField = 232,
  kWifiNtpHint = 233,
  kWifiLog = 234,
  kWifiBrowserButton = 235,
  kWifiMessagesButton = 236,

  // ---- 15 Display
  kDisplayPanelLabel = 237,
  kDisplayPanelChoice = 238,
  kDisplayOrientationChoice = 239,
  kDisplayInfo = 240,
  kDisplayPicture = 241,

  // ---- 16 Network Messages
  kMqttFrame = 242,
  kMqttStatus = 243,
  kMqttTopicLabel = 244,
  kMqttTopicField = 245,
  kMqttMessageLabel = 246,
  kMqttMessageField = 247,
  kMqttSendButton = 248,
  kUdpFrame = 249,
  kUdpFromLabel = 250,
  kUdpFromField = 251,
  kUdpPacketLabel = 252,
  kUdpPacketField = 253,
  kUdpSendButton = 254,
  kTcpReplyFrame = 255,
  kTcpReplyText = 256,
  kNetLogCaption = 257,
  kNetLog = 258,
  kNetSaveLogButton = 259,
  kNetReplayButton = 260,
  kNetStopReplayButton = 261,

  // ---- 17 Web Browser
  kBrowserAddressLabel = 262,
  kBrowserPathChoice = 263,
  kBrowserGoButton = 264,
  kBrowserHint = 265,
  kBrowserTabs = 266,
  kBrowserPage = 267,
  kBrowserExchange = 268,

  // ---- 18 Check and Deploy to Pico
  kDeployPortLabel = 269,
  kDeployPortChoice = 270,
  kDeployRefreshButton = 271,
  kDeployMethodLabel = 272,
  kDeployMethodChoice = 273,
  kDeployBoardLine = 274,
  kDeployVerifyBox = 275,
  kDeployRunBox = 276,
  kDeploySaveLabel = 277,
  kDeploySaveChoice = 278,
  kDeployStepList = 279,
  kDeployLogCaption = 280,
  kDeployLog = 281,
  kDeployStartButton = 282,
  kDeployCancelButton = 283,
  kDeployCopyLogButton = 284,
  kDeployCloseButton = 285,
  kDeployPortLine = 286,

  // ---- 20 Character LCD, 21 Wii controller, 27 GPS (made on first use)
  kCharLcdView = 300,
  kWiiInfo = 301,
  kWiiLabel0 = 302,    // rows 0 .. 5 are 302 .. 307
  kWiiSlider0 = 308,   // rows 0 .. 5 are 308 .. 313
  kWiiButton0 = 314,   // buttons 0 .. 14 are 314 .. 328
  kGpsLabel0 = 330,    // latitude, longitude, altitude, speed, track: 330 .. 334
  kGpsField0 = 335,    // their fields: 335 .. 339
  kGpsSatsLabel = 340,
  kGpsSatsField = 341,
  kGpsFixChoice = 342,
  kGpsMovingBox = 343,
  kGpsSetButton = 344,
  kGpsStatus = 345,
  // ---- 24 Camera
  kCameraView = 390,
  kCameraSceneButton = 391,
  kCameraPictureButton = 392,
  kCameraChooseButton = 393,
  kCameraMoveBox = 394,
  kCameraStatus = 395,
};

constexpr int kI2cPinBoxCount = 8;
constexpr int kKeypadKeyCount = 16;
constexpr int kIrKeyCount = 21;

// Menu numbers delivered by the tool windows' own keys (the shared ones, F5,
// Esc, Shift+F5, F2 and the browser's Enter, stand in ide/ids.h).
enum ToolMenuCommand {
  kCmdSerialEnter = 176,     // Enter in the Serial Terminal: Send
  kCmdI2cEnter = 205,        // Enter in I2C Devices: set the temperature
  kCmdAutosaveSave = 199,    // F1 in AUTOSAVE
  kCmdAutosaveSaveRun = 200, // F2 in AUTOSAVE
  kCmdAutosaveCancel = 201,  // Esc in AUTOSAVE
  kCmdGpsEnter = 241,        // Enter in GPS: Set
};

// Fonts and pop-up menus of the tool windows.
enum ToolFontId { kDeployLogFont = 40 };
