// The camera: opening with its pins and errors, the test scene and colour
// bars pixel by pixel, movement between frames, capture onto the panel, JPEG
// files and the pretend registers.
#include "board/devices/camera.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "board_periphery/periphery_fixture.h"
#include "media/display/images.h"
#include "media/display/panel.h"
#include "media/services.h"

namespace fs = std::filesystem;

namespace {

// Colours are packed as 0xRRGGBB. The shifts bind tighter than the ORs, so 90, 150 and 235 become
// 0x5A96EB.
constexpr uint32_t kSkyTop = 90 << 16 | 150 << 8 | 235;
constexpr uint32_t kGround = 70 << 16 | 140 << 8 | 60;
constexpr uint32_t kRedBox = 220 << 16 | 30 << 8 | 30;

// Most tests here go through BASIC statements: Run returns the error text, and an empty string
// means the statements succeeded. The tests then read the shared globals (Camera, PinTable,
// PanelPicture) that those statements change, so the order of steps within a test matters.
class CameraTest : public PeripheryTest {
 protected:
  // The base fixture is set up first and torn down last, so the media services are reset while the
  // board state of PeripheryTest is in place.
  void SetUp() override {
    PeripheryTest::SetUp();
    ResetMediaServices();
  }
  void TearDown() override {
    ResetMediaServices();
    PeripheryTest::TearDown();
  }
  // The first five pins are the control lines in the order XLK, PLK, HS, VS, RET. The last is D0,
  // which claims eight consecutive pins, here GP8 to GP15.
  static constexpr const char* kOpen = "CAMERA OPEN GP0, GP1, GP2, GP3, GP4, GP8";
  // Draws the view into a fresh picture without a CAMERA statement, so it works with the camera
  // closed too. At 160 x 120 its coordinates equal those of the opened OV7670 frame.
  static Picture View(int w, int h) {
    Picture p;
    p.Make(w, h);
    DrawCameraView(p, w, h);
    return p;
  }
};

TEST_F(CameraTest, OpenClaimsTheControlAndDataPinsAndCloseFreesThem) {
  ASSERT_EQ(Run(kOpen), "");
  EXPECT_TRUE(Camera.Open);
  EXPECT_EQ(U(Camera.Model), "OV7670");
  EXPECT_EQ(Camera.Width, 160);
  EXPECT_EQ(Camera.Height, 120);
  const char* uses[] = {"CAMERA XLK", "CAMERA PLK", "CAMERA HS", "CAMERA VS", "CAMERA RET"};
  for (int gp = 0; gp < 5; ++gp) EXPECT_EQ(U(PinTable[gp].PinUse), uses[gp]);
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(PinTable[8 + n].PinMode, kPinReserved);
    EXPECT_EQ(U(PinTable[8 + n].PinUse), "CAMERA D" + std::to_string(n));
  }
  // An ASSERT rather than an EXPECT, because the next line indexes element 0 and must not run on
  // an empty list.
  ASSERT_EQ(ActivitySeen.size(), 1u);
  EXPECT_EQ(ActivitySeen[0], "CAMERA OPEN OV7670 160 x 120: the picture comes from the Camera window");
  EXPECT_EQ(U(CameraStatusText()), "OV7670 open, 160 x 120. Drag the red box to make movement.");

  // A second open is refused and does not restart the camera, while closing an already closed
  // camera is accepted without an error.
  EXPECT_EQ(Run(kOpen), "The camera is already open (CAMERA CLOSE first)");
  ASSERT_EQ(Run({"CAMERA CLOSE", "CAMERA CLOSE"}), "");
  EXPECT_FALSE(Camera.Open);
  // The range covers both claimed groups, GP0 to GP4 and GP8 to GP15, and also GP5 to GP7 between
  // them, which must have stayed off.
  for (int gp = 0; gp < 16; ++gp) EXPECT_EQ(PinTable[gp].PinMode, kPinOff) << gp;
  EXPECT_EQ(U(CameraStatusText()), "Camera closed (CAMERA OPEN starts it). Drag the red box to make movement.");
}

TEST_F(CameraTest, StatementErrors) {
  const std::string usage =
      "Use CAMERA OPEN XLK, PLK, HS, VS, RET, D0 [, QVGA]  or  CAMERA OPEN OV2640 | OV5640, PWDN, DCLK, HS, VS, RET, D0";
  // Each statement is run with the camera closed. GP23 fails because its eighth data pin would be
  // GP30, and GP10 fails because it lies inside GP8 to GP15. An OV2640 with a trailing QVGA gives
  // the usage text rather than the board error, so the form of the statement is judged before the
  // board.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CAMERA OPEN GP0, GP1, GP2, GP3, GP4, GP23", "D0 starts eight data pins (GP23 to GP30): they must all exist"},
      {"CAMERA OPEN GP0, GP1, GP2, GP3, GP10, GP8", "Pin GP10 is one of the eight data pins"},
      {"CAMERA OPEN OV2640, GP0, GP1, GP2, GP3, GP4, GP8", "The OV2640 needs an RP2350 board"},
      {"CAMERA OPEN GP0, GP1, GP2, GP3, GP4, GP8, QVGA", "CAMERA OPEN ... QVGA needs an RP2350 board"},
      {"CAMERA OPEN OV2640, GP0, GP1, GP2, GP3, GP4, GP8, QVGA", usage},
      {"CAMERA OPEN OV5640 GP0, GP1, GP2, GP3, GP4, GP8", usage},
      {"CAMERA OPEN GP0, GP1, GP2, GP3, GP4", usage},
      {"CAMERA CAPTURE", "The camera is not open (use CAMERA OPEN first)"},
      {"CAMERA REGISTER 1, 2", "The camera is not open (use CAMERA OPEN first)"},
      {"CAMERA SNAP", "Use CAMERA OPEN | CLOSE | CAPTURE | CHANGE | TEST | REGISTER"},
  };
  for (const auto& [statement, error] : cases) {
    EXPECT_EQ(Run(statement), error) << statement;
    EXPECT_FALSE(Camera.Open) << statement;
    // GP8 would be the first data pin in most of these statements. Finding it off shows that a
    // refused open leaves no half-made claim behind.
    EXPECT_EQ(PinTable[8].PinMode, kPinOff) << statement;
  }
  ASSERT_EQ(Run(kOpen), "");
  // These need an open camera but no panel. The scale and argument errors must be found before the
  // missing display is, or they would all report the display instead.
  const std::vector<std::pair<std::string, std::string>> open = {
      {"CAMERA TEST 2 junk", "Syntax error near 'junk'"},
      {"CAMERA REGISTER 1 2", "Use CAMERA REGISTER reg%, data%"},
      {"CAMERA CAPTURE 0", "CAMERA CAPTURE: the scale must be 1 or more"},
      {"CAMERA CAPTURE 1, 5", "Use CAMERA CAPTURE [scale [, x, y]]"},
      {"CAMERA CAPTURE", "CAMERA CAPTURE needs a display: choose a panel in Window > Modules > Display, or use OPTION LCDPANEL"},
      {"CAMERA CAPTURE JPEG \"a\"", "CAMERA CAPTURE JPEG needs an OV2640 or OV5640 camera"},
  };
  for (const auto& [statement, error] : open) EXPECT_EQ(Run(statement), error) << statement;
}

TEST_F(CameraTest, TestSceneAndColourBars) {
  Picture p = View(160, 120);
  // The sky's red and green grow with the row in integer arithmetic: at row 50 red is 90 + 41 =
  // 131 and green is 150 + 33 = 183, while blue stays 235. The box fills columns 40 to 65 and rows
  // 52 to 75 inclusive, so x = 39 and x = 66 are the first pixels outside it.
  const std::vector<std::tuple<int, int, uint32_t, const char*>> scene = {
      {0, 0, kSkyTop, "sky, top row"},
      {100, 50, uint32_t(90 + 100 * 50 / 120) << 16 | uint32_t(150 + 80 * 50 / 120) << 8 | 235, "sky, row 50"},
      {0, 119, kGround, "ground"},
      {128, 24, 255 << 16 | 220 << 8 | 80, "sun"},
      {12, 33, 150 << 16 | 60 << 8 | 50, "roof"},
      {20, 50, 200 << 16 | 190 << 8 | 175, "wall"},
      {30, 70, 90 << 16 | 60 << 8 | 40, "door"},
      {45, 50, 120 << 16 | 170 << 8 | 230, "window"},
      // The box: 26 x 24 with its left at 0.3 x 134 = 40 and top at 0.55 x 96 = 52.
      {40, 52, kRedBox, "box, top left"},
      {65, 75, kRedBox, "box, bottom right"},
      {39, 52, 200 << 16 | 190 << 8 | 175, "left of the box"},
      {66, 75, kGround, "right of the box"},
  };
  for (const auto& [x, y, colour, what] : scene) EXPECT_EQ(p.At(x, y), colour) << what;

  ASSERT_EQ(Run({kOpen, "CAMERA TEST 2"}), "");
  EXPECT_EQ(U(CameraStatusText()),
            "OV7670 open, 160 x 120, colour bars (CAMERA TEST 2). Drag the red box to make movement.");
  p = View(160, 120);
  const uint32_t bars[8] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
  // Eight bars share 160 columns, so bar i runs from 20 x i to 20 x i + 19. Checking its first
  // column in the top row and its last column in the bottom row pins down both edges and the full
  // height.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.At(20 * i, 0), bars[i]) << i;
    EXPECT_EQ(p.At(20 * i + 19, 119), bars[i]) << i;
  }
  // Column 50 falls in bar 2 (columns 40 to 59) and also inside the box's resting place, so this
  // pixel tells the two pictures apart. The same pixel is read again after CAMERA TEST 0.
  EXPECT_EQ(p.At(50, 60), 0x00FFFFu) << "no red box over the bars";
  ASSERT_EQ(Run("CAMERA TEST 0"), "");
  EXPECT_EQ(View(160, 120).At(50, 60), kRedBox);

  // The OV5640 has no test pattern.
  IsRp2350 = 1;
  // The close comes first because an open camera refuses another CAMERA OPEN, and the OV5640 is
  // accepted only once the board counts as an RP2350.
  ASSERT_EQ(Run({"CAMERA CLOSE", "CAMERA OPEN OV5640, GP0, GP1, GP2, GP3, GP4, GP8"}), "");
  EXPECT_EQ(Camera.Width, 320);
  EXPECT_EQ(Run("CAMERA TEST 2"), "CAMERA TEST is not available on the OV5640");
}

TEST_F(CameraTest, TheBoxFollowsTheMouseAndMovesByItselfWithTheClock) {
  MoveCameraBoxTo(0, 0, 320, 240);
  EXPECT_EQ(Camera.Box.X, 0);
  // The box position is a fraction of the window from 0 to 1: 160 / 320 and 120 / 240 both give
  // 0.5. Points outside the window are clamped, so 400 / 320 = 1.25 becomes 1.
  MoveCameraBoxTo(160, 120, 320, 240);
  EXPECT_DOUBLE_EQ(Camera.Box.X, 0.5);
  EXPECT_DOUBLE_EQ(Camera.Box.Y, 0.5);
  MoveCameraBoxTo(400, 300, 320, 240);
  EXPECT_EQ(Camera.Box.X, 1);
  EXPECT_EQ(Camera.Box.Y, 1);

  Camera.Box.X = 0.9, Camera.Box.Y = 0.5, Camera.Box.Vx = 0.35, Camera.Box.Vy = 0.22;
  AutoMoveCameraBox();  // the first call only starts the clock
  AdvanceSimulatedClock(1000);
  AutoMoveCameraBox();
  EXPECT_DOUBLE_EQ(Camera.Box.X, 0.9) << "off: nothing moves";
  // The second that passed while movement was off must not be made up now. Only the next 200 ms
  // count: X = 0.9 + 0.35 x 0.2 = 0.97 and Y = 0.5 + 0.22 x 0.2 = 0.544.
  Camera.Box.AutoMove = true;
  AdvanceSimulatedClock(200);
  AutoMoveCameraBox();
  EXPECT_NEAR(Camera.Box.X, 0.97, 1e-12);
  EXPECT_NEAR(Camera.Box.Y, 0.544, 1e-12);
  AdvanceSimulatedClock(5000);  // counted as half a second: a bounce at the right edge
  AutoMoveCameraBox();
  // Half a second would carry X to 0.97 + 0.175 = 1.145, so it stops at 1 and Vx turns negative. Y
  // has room and goes on to 0.544 + 0.11 = 0.654.
  EXPECT_EQ(Camera.Box.X, 1);
  EXPECT_LT(Camera.Box.Vx, 0);
  EXPECT_NEAR(Camera.Box.Y, 0.654, 1e-12);
  // Vx now points left, so 200 ms of free movement would bring X to 0.93. Staying at exactly 1
  // proves that dragging suspends the movement even with AutoMove on.
  Camera.Box.Dragging = true;
  AdvanceSimulatedClock(200);
  AutoMoveCameraBox();
  EXPECT_EQ(Camera.Box.X, 1) << "a dragged box does not move by itself";
}

TEST_F(CameraTest, ChangeCountsMovedPixelsAndPacksTheGreyFrame) {
  // Each 64-bit integer holds eight grey bytes, so 19200 pixels need 2400 elements, indexed 0 to
  // 2399. The array short% is one element too small, and f has the room but is not an integer
  // array.
  ASSERT_EQ(Run({kOpen, "DIM img%(160*120/8-1)", "DIM short%(160*120/8-2)", "DIM f(2400)"}), "");
  const std::string sizeError =
      "CAMERA CHANGE: SHORT() must be an integer array of 2400 elements, e.g. DIM SHORT%(160*120/8-1)";
  EXPECT_EQ(Run("CAMERA CHANGE short%(), c!"), sizeError);
  EXPECT_EQ(Run("CAMERA CHANGE f(), c!"),
            "CAMERA CHANGE: F() must be an integer array of 2400 elements, e.g. DIM F%(160*120/8-1)");
  EXPECT_EQ(Run("CAMERA CHANGE img%() c!"), "Use CAMERA CHANGE image%(), change! [, scale [, x, y]]");
  EXPECT_EQ(Run("CAMERA CHANGE img%(), c!, 0"), "CAMERA CHANGE: the scale must be 1 or more");

  ASSERT_EQ(Run("CAMERA CHANGE img%(), c!"), "");
  EXPECT_EQ(EvalText("c!"), "0") << "no previous frame after OPEN";
  // Top-left: eight sky pixels of grey (77 x 90 + 150 x 150 + 29 x 235) >> 8 = 141.
  EXPECT_EQ(EvalText("img%(0)"), EvalText("&H8D8D8D8D8D8D8D8D"));
  ASSERT_EQ(Run("CAMERA CHANGE img%(), c!"), "");
  EXPECT_EQ(EvalText("c!"), "0") << "nothing moved";

  // Only pixels under the old and new box positions can differ, at most 2 x 26 x 24 = 1248 of
  // 19200. The checks therefore ask for some change but not a complete one.
  MoveCameraBoxTo(300, 200, 320, 240);
  ASSERT_EQ(Run("CAMERA CHANGE img%(), c!"), "");
  const double moved = std::stod(EvalText("c!"));
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 100);

  // A run start forgets the previous frame.
  ResetBoardForRun();
  // The run start also closed the camera, so it has to be opened again. The variables img% and c!
  // are still there and need no new DIM.
  ASSERT_EQ(Run({kOpen, "CAMERA CHANGE img%(), c!"}), "");
  EXPECT_EQ(EvalText("c!"), "0");
}

TEST_F(CameraTest, CaptureAndChangeDrawOnThePanel) {
  ConfigureDisplayPanel(u"ILI9341", u"LANDSCAPE");
  // The panel holds each colour as its 5-6-5 reads back.
  auto held = [](uint32_t rgb) { return KeepColour(kColour565, rgb); };
  // At scale 2 each camera pixel becomes a 2 x 2 block: panel pixels (0, 0) and (1, 1) both show
  // camera pixel (0, 0), and (80, 104) is the box's top left corner at (40, 52).
  ASSERT_EQ(Run({kOpen, "CAMERA CAPTURE 2"}), "");
  EXPECT_TRUE(DisplayDirty);
  EXPECT_EQ(PanelPicture.At(0, 0), held(kSkyTop));
  EXPECT_EQ(PanelPicture.At(1, 1), held(kSkyTop));
  EXPECT_EQ(PanelPicture.At(319, 239), held(kGround)) << "a 160 x 120 camera at scale 2 covers 320 x 240";
  EXPECT_EQ(PanelPicture.At(80, 104), held(kRedBox));

  ASSERT_EQ(Run({"CLS", "CAMERA CAPTURE 1, 300, 230"}), "");  // clipped at the panel's edge
  EXPECT_EQ(PanelPicture.At(300, 230), held(kSkyTop));
  EXPECT_EQ(PanelPicture.At(299, 239), 0u);

  // With a scale CHANGE draws each pixel's difference in grey: none at first.
  ASSERT_EQ(Run({"DIM img%(2399)", "CLS RGB(WHITE)", "CAMERA CHANGE img%(), c!, 1, 0, 0"}), "");
  EXPECT_EQ(PanelPicture.At(0, 0), held(141u * 0x010101u)) << "against the all-black frame before";
  ASSERT_EQ(Run("CAMERA CHANGE img%(), c!, 1, 0, 0"), "");
  EXPECT_EQ(PanelPicture.At(0, 0), 0u);
  EXPECT_EQ(PanelPicture.At(160, 0), held(0xFFFFFFu));
}

TEST_F(CameraTest, JpegFilesInTheModelsResolutions) {
  // The process id in the folder name keeps test processes running at the same time from sharing
  // files.
  const fs::path drive = fs::temp_directory_path() / ("vantrel_camera_test_" + std::to_string(getpid()));
  fs::create_directories(drive);
  const std::string savedPath = DriveAPath;
  DriveAPath = drive.string();
  IsRp2350 = 1;
  // Decodes the written file rather than trusting the statement's success, and gives its size as
  // text, so a file that will not decode shows up as "unreadable" in the comparison.
  auto size = [&](const char* name) {
    std::ifstream in(drive / name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture p;
    return DecodeJpeg(bytes.data(), bytes.size(), p) ? std::to_string(p.Width) + "x" + std::to_string(p.Height)
                                                     : std::string("unreadable");
  };
  // With no resolution given the picture is VGA, and a name without an extension gets .jpg. The
  // next two captures show that .jpeg is kept and that the keywords work in either case.
  ASSERT_EQ(Run({"CAMERA OPEN OV5640, GP0, GP1, GP2, GP3, GP4, GP8", "CAMERA CAPTURE JPEG \"snap\""}), "");
  EXPECT_EQ(size("snap.jpg"), "640x480");
  ASSERT_EQ(Run("CAMERA CAPTURE JPEG \"big.jpeg\", uxga, high"), "");
  EXPECT_EQ(size("big.jpeg"), "1600x1200");
  ASSERT_EQ(Run("CAMERA CAPTURE JPEG \"five\", 5mp, LOW"), "");
  EXPECT_EQ(size("five.jpg"), "2592x1944");
  const std::vector<std::pair<std::string, std::string>> errors = {
      {"CAMERA CAPTURE JPEG \"x\", SVGA", "The OV5640's resolution is VGA, XGA, SXGA, UXGA, QXGA or 5MP"},
      {"CAMERA CAPTURE JPEG \"x\", VGA, BEST", "The quality is HIGH, MEDIUM or LOW"},
      {"CAMERA CAPTURE JPEG \"nofolder/x\"", "Cannot write nofolder/x.jpg"},
  };
  for (const auto& [statement, error] : errors) EXPECT_EQ(Run(statement), error) << statement;
  // The resolution list belongs to the model: the OV2640 refuses QXGA, which the OV5640 offers,
  // and takes SVGA, which the OV5640 refused above.
  ASSERT_EQ(Run({"CAMERA CLOSE", "CAMERA OPEN OV2640, GP0, GP1, GP2, GP3, GP4, GP8"}), "");
  EXPECT_EQ(Run("CAMERA CAPTURE JPEG \"x\", QXGA"), "The OV2640's resolution is VGA, SVGA, XGA, SXGA or UXGA");
  ASSERT_EQ(Run("CAMERA CAPTURE JPEG \"s\", SVGA"), "");
  EXPECT_EQ(size("s.jpg"), "800x600");
  DriveAPath = savedPath;
  fs::remove_all(drive);
}

TEST_F(CameraTest, RegistersReportTheirOldValueAndEmptyAtARunStart) {
  // A register never written reads as 0, and each write reports the value it replaces. The data is
  // rounded to an integer, so 255.6 becomes 256, shown as &H100, and is not cut down to a byte.
  ASSERT_EQ(Run({kOpen, "CAMERA REGISTER &H12, &H80", "CAMERA REGISTER &H12, 255.6", "CAMERA REGISTER 0, 0"}), "");
  EXPECT_EQ(ConsoleOutput(),
            "Camera register &H12 was &H0, now &H80|Camera register &H12 was &H80, now &H100|"
            "Camera register &H0 was &H0, now &H0");
  ResetBoardForRun();
  EXPECT_FALSE(Camera.Open);
  EXPECT_TRUE(Camera.Registers.empty());
}

}  // namespace
