// The Pulse / Distance and DS18B20 Temperature windows: their controls set
// what the program reads, their texts follow the program's readings, and a
// program that uses them opens them at run start.

#include "board/devices/adc.h"
#include "board/devices/onewire.h"
#include "board/devices/pulsin.h"
#include "board/devices/tempr.h"
#include "board/pico_view.h"
#include "gui_debugger/ide_fixture.h"
#include "ide/hardware_use.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"

namespace {

class SensorWindowsTest : public IdeTest {
 protected:
  // Setting the state alone does not run the IDE's handler, so the control's event follows it.
  // Check boxes go the same way, with 1 for ticked and 0 for not.
  void Move(int control, int window, int position) {
    plat::SetControlState(control, position);
    Control(control, window);
  }
  // What loading the program in the editor does with Open Used Modules on.
  static void OpenUsedWindows() {
    // The order is fixed: the setting must be on and the hardware found in the program text before
    // the windows are opened. The program has to be typed in first.
    OpenUsedModules = true;
    DetectUsedHardware();
    OpenWindowsForProgram();
  }
};

TEST_F(SensorWindowsTest, PulseWindowSetsWhatTheProgramReads) {
  EXPECT_EQ(plat::GetControlText(kDistanceReadout), "100 cm");
  EXPECT_EQ(plat::GetControlText(kPulseReadout), "1500 \xC2\xB5s");
  EXPECT_EQ(plat::GetControlText(kSensorLastReading), "Not read by the program yet");
  Move(kDistanceSlider, kPulseWindow, 42);
  Move(kPulseSlider, kPulseWindow, 900);
  EXPECT_EQ(SensorDistance, 42);
  EXPECT_EQ(plat::GetControlText(kDistanceReadout), "42 cm");
  EXPECT_EQ(plat::GetControlText(kPulseReadout), "900 \xC2\xB5s");

  Type("SETPIN GP2, DIN\na = DISTANCE(GP3)\nb = PULSIN(GP2, 1)\n");
  OpenUsedWindows();
  EXPECT_TRUE(plat::IsWindowVisible(kPulseWindow)) << "the program uses it";
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_EQ(Number("A"), 42);
  EXPECT_EQ(Number("B"), 900);
  EXPECT_EQ(plat::GetControlText(kSensorLastReading), "Last read: PULSIN on GP2");

  // The sliders stay at 42 and 900; the boxes override them, so both readings turn to -1.
  Move(kNoEchoBox, kPulseWindow, 1);
  Move(kNoPulseBox, kPulseWindow, 1);
  ASSERT_TRUE(RunProgram());
  // Checked before any slice runs: starting a program already clears the last reading of the run
  // before.
  EXPECT_EQ(plat::GetControlText(kSensorLastReading), "Not read by the program yet");
  Slices();
  EXPECT_EQ(Number("A"), -1);
  EXPECT_EQ(Number("B"), -1);
  Move(kNoEchoBox, kPulseWindow, 0);
  EXPECT_EQ(SensorNoEcho, 0);
}

TEST_F(SensorWindowsTest, TemperatureWindowSetsTheSensor) {
  // The literal is split before the C because C is a hex digit and would otherwise be read as part
  // of the \xB0 escape.
  EXPECT_EQ(plat::GetControlText(kTempReadout), "21.50 \xC2\xB0" "C");
  EXPECT_EQ(plat::GetControlText(kTempLastReading), "Not read by the program yet");
  // The slider counts quarter degrees: -42 / 4 is -10.5.
  Move(kTempSlider, kDs18b20Window, -42);
  EXPECT_DOUBLE_EQ(Ds18b20Temperature, -10.5);
  EXPECT_EQ(plat::GetControlText(kTempReadout), "-10.50 \xC2\xB0" "C");

  Type("t = TEMPR(GP5)\n");
  OpenUsedWindows();
  EXPECT_TRUE(plat::IsWindowVisible(kDs18b20Window));
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_EQ(Number("T"), -10.5);
  EXPECT_EQ(plat::GetControlText(kTempLastReading), "Last: TEMPR(GP5)");

  Move(kNoSensorBox, kDs18b20Window, 1);
  ASSERT_TRUE(RunProgram());
  Slices();
  // With no sensor the program gets 1000, a value outside the slider's range, rather than an
  // error.
  EXPECT_EQ(Number("T"), 1000);
  Move(kNoSensorBox, kDs18b20Window, 0);
  EXPECT_EQ(Ds18b20NoSensor, 0);
}

TEST_F(SensorWindowsTest, TemprWaitKeepsTheWindowsServedAndStopEndsIt) {
  // TEMPR waits inside the single RunTimeSlice call below, so time has to pass by itself there; a
  // clock moved between slices would stand still.
  UseRealClock();
  Type("t = TEMPR(GP5, 900)\nPRINT \"after\"\n");
  ASSERT_TRUE(RunProgram());
  ide_session::PostMenu(kCmdStop);  // waits in the queue until TEMPR serves the windows
  RunTimeSlice();
  // Stop was taken inside the wait: the run ended before the next statement.
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console().find("after"), std::string::npos);
}

TEST_F(SensorWindowsTest, AinTipNamesTheAdcWhileItIsOpen) {
  // The long PAUSE keeps the program running, and with it the ADC open, while the tip is read.
  Type("ADC OPEN 500, 2\nPAUSE 100000\n");
  ASSERT_TRUE(RunProgram());
  Slices(2);
  const std::string tip = TextToUtf8(PinHoverText(27));
  EXPECT_NE(tip.find("SETPIN AIN (analogue input)\nVoltage: 0.00 V  (PIN() reads this)\nSampled by ADC OPEN (500 Hz)\n"
                     "Drag the slider to change it"),
            std::string::npos)
      << tip;
  // Ending the run closes the ADC, so the tip must lose its sampling line.
  EndProgramRun(u"Stopped");
  EXPECT_EQ(AdcOpen, 0);
  EXPECT_EQ(TextToUtf8(PinHoverText(27)).find("Sampled"), std::string::npos);
}

}  // namespace
