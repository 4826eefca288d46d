// The GPS receiver: GPS( ) items, movement along a track on a clock the test
// moves, the window's Set limits, OPTION GPS and LOCATION.
#include "board/devices/gps.h"

#include <cmath>

#include "periphery_fixture.h"

namespace {

// Checks the GPS receiver from both sides: BASIC text goes in through Run and EvalText, while
// SetGpsFix and GpsAdvanceTo act on it directly, and results are read from the Gps globals, the
// pin table or the returned text. Two clocks are involved: a fixed UTC second for date items, and
// a millisecond count passed to GpsAdvanceTo for movement. Movement tests set a fix first, then
// advance.
constexpr int64_t kFixedUtc = 1700000000;  // 14-11-2023 22:13:20 UTC

class GpsTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    GpsUtcNow = [] { return kFixedUtc; };
  }
  // An "ERR: ..." reply makes std::stod throw, so a refused expression fails the test instead of
  // passing as 0.
  double Number(const char* expression) { return std::stod(EvalText(expression)); }
  // Snapshots the current globals so a test can alter a few fields and hand the rest back
  // unchanged; values set earlier in the same test therefore carry over.
  GpsFields Fields() {
    GpsFields f;
    f.lat = GpsLat, f.lon = GpsLon, f.alt = GpsAlt, f.speed = GpsSpeed, f.track = GpsTrack;
    f.sats = GpsSats, f.fix = GpsFix, f.moving = GpsMoving;
    return f;
  }
};

TEST_F(GpsTest, ItemsOfTheDefaultFixAndWithoutOne) {
  EXPECT_DOUBLE_EQ(Number("GPS(LATITUDE)"), 51.4779);
  EXPECT_DOUBLE_EQ(Number("GPS(longitude)"), -0.0015);
  EXPECT_DOUBLE_EQ(Number("GPS(ALTITUDE)"), 46);
  EXPECT_EQ(EvalText("GPS(VALID)"), "1");
  EXPECT_EQ(EvalText("GPS(FIX)"), "1");
  EXPECT_EQ(EvalText("GPS(SATELLITES)"), "8");
  EXPECT_DOUBLE_EQ(Number("GPS(DOP)"), 1.1);
  EXPECT_DOUBLE_EQ(Number("GPS(GEOID)"), 45.4);
  EXPECT_EQ(EvalText("GPS(DATE)"), "14-11-2023");
  EXPECT_EQ(EvalText("GPS(TIME)"), "22:13:20");
  // 2440587.5 is the Julian date of the Unix epoch, so this expects about 2460263.4259.
  EXPECT_DOUBLE_EQ(Number("GPS(JULIAN)"), kFixedUtc / 86400.0 + 2440587.5);
  EXPECT_DOUBLE_EQ(Number("GPS(SIDEREAL)"), LocalSiderealTime(kFixedUtc, -0.0015));
  EXPECT_EQ(EvalText("GPS(HEIGHT)"),
            "ERR: Use GPS(LATITUDE | LONGITUDE | ALTITUDE | DATE | TIME | SPEED | TRACK | FIX | SATELLITES | DOP | "
            "GEOID | VALID | SIDEREAL | JULIAN)");
  EXPECT_EQ(EvalText("GPS(FIX"), "ERR: Expected )");

  GpsFields f = Fields();
  f.fix = 0;
  // A nonzero speed shows that GPS(SPEED) reads 0 because the fix is lost, not because nothing was
  // set.
  f.speed = 3;
  SetGpsFix(f);
  for (const char* item : {"GPS(LATITUDE)", "GPS(LONGITUDE)", "GPS(ALTITUDE)", "GPS(SPEED)", "GPS(TRACK)", "GPS(VALID)"})
    EXPECT_EQ(EvalText(item), "0") << item;
  EXPECT_EQ(EvalText("GPS(SATELLITES)"), "8");
  EXPECT_EQ(U(GpsStatusText()), "UTC 14-11-2023 22:13:20    NO FIX (GPS(VALID) = 0)\nNow at 51.477900, -0.001500");
}

TEST_F(GpsTest, MovesAlongTheTrackWithTheClock) {
  GpsFields f = Fields();
  f.speed = 10, f.track = 90, f.moving = true;
  SetGpsFix(f);
  // This call only gives the clock its starting point; the distance expected below is for the
  // 60,000 ms between the two calls.
  GpsAdvanceTo(1000);
  GpsAdvanceTo(61000);
  // 10 knots for 60 s is 308.6664 m east.
  EXPECT_NEAR(GpsLon - -0.0015, 308.6664 / (std::cos(51.4779 * M_PI / 180) * 111320), 1e-12);
  // The same shift as a plain number, independent of the formula above.
  EXPECT_NEAR(GpsLon - -0.0015, 0.004452, 0.000001);
  EXPECT_NEAR(GpsLat, 51.4779, 1e-12);

  // Far north the latitude stops at 89.9; far east the longitude comes round.
  f = Fields();
  // An hour at 1000 knots is about 16.6 degrees north, far past the pole without the stop.
  f.lat = 89.89, f.track = 0, f.speed = 1000;
  SetGpsFix(f);
  GpsAdvanceTo(GpsLastAdvance + 3600000);
  EXPECT_DOUBLE_EQ(GpsLat, 89.9);
  f = Fields();
  // 100 knots for 60 s adds about 0.028 degrees, so 179.999 passes 180 and becomes about -179.973.
  f.lat = 0, f.lon = 179.999, f.track = 90, f.speed = 100;
  SetGpsFix(f);
  GpsAdvanceTo(GpsLastAdvance + 60000);
  EXPECT_LT(GpsLon, -179.9);

  // Nothing moves while moving is off, and time running backwards moves nothing.
  f = Fields();
  // Speed 100 and track 90 carry over from the step above, so only the moving flag holds the
  // position still.
  f.moving = false;
  SetGpsFix(f);
  const double lon = GpsLon;
  GpsAdvanceTo(GpsLastAdvance + 60000);
  f.moving = true;
  SetGpsFix(f);
  GpsAdvanceTo(GpsLastAdvance - 5000);
  EXPECT_DOUBLE_EQ(GpsLon, lon);
}

TEST_F(GpsTest, SetBringsTrackAndLatitudeIntoRange) {
  struct Case {
    // Track wraps into 0 to below 360, even over several turns (-720 gives 0), while latitude is
    // clamped: 95 becomes 90.
    double track, lat, wantTrack, wantLat;
  } cases[] = {{450, 10, 90, 10}, {-90, 10, 270, 10}, {360, 95, 0, 90}, {-720, -95, 0, -90}, {359.5, 0, 359.5, 0}};
  for (const Case& c : cases) {
    GpsFields f = Fields();
    f.track = c.track, f.lat = c.lat;
    SetGpsFix(f);
    EXPECT_DOUBLE_EQ(GpsTrack, c.wantTrack) << c.track;
    EXPECT_DOUBLE_EQ(GpsLat, c.wantLat) << c.lat;
  }
}

TEST_F(GpsTest, LocationGivesTheSiderealTime) {
  // Noon on 1 January 2000 is the J2000 epoch; at longitude 0 local sidereal time equals
  // Greenwich's, 18.697 hours.
  ASSERT_EQ(Run("LOCATION \"01/01/2000 12:00:00\", 0, 0, s"), "");
  EXPECT_NEAR(VariableNumber("S", -1), 18.697374558, 1e-9);
  ASSERT_EQ(Run("LOCATION \"20-03-2024 00:00:00\", 0, 0, s"), "");
  EXPECT_NEAR(VariableNumber("S", -1), 11.8679, 0.0001);
  // Leading spaces, a one-digit month, no time, no variable and a longitude exactly on its limit
  // are all accepted.
  ASSERT_EQ(Run("LOCATION \"  20/3/2024\", 45, -180"), "");
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"LOCATION \"31/12/1969 23:59:59\", 0, 0", "LOCATION: the date must be dd/mm/yyyy hh:mm:ss (1970 to 2037)"},
      {"LOCATION \"01/01/2038\", 0, 0", "LOCATION: the date must be dd/mm/yyyy hh:mm:ss (1970 to 2037)"},
      {"LOCATION \"30/02/2020\", 0, 0", "LOCATION: the date must be dd/mm/yyyy hh:mm:ss (1970 to 2037)"},
      {"LOCATION \"01/01/2020 24:00:00\", 0, 0", "LOCATION: the date must be dd/mm/yyyy hh:mm:ss (1970 to 2037)"},
      {"LOCATION \"\", 0, 0", "LOCATION: the date must be dd/mm/yyyy hh:mm:ss (1970 to 2037)"},
      {"LOCATION \"01/01/2020\", 91, 0", "LOCATION: latitude -90 to 90, longitude -180 to 180"},
      {"LOCATION \"01/01/2020\", 0, -180.5", "LOCATION: latitude -90 to 90, longitude -180 to 180"},
      {"LOCATION \"01/01/2020\" 0, 0", "Use LOCATION date$, latitude, longitude [, sidereal_var]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.statement), c.error) << c.statement;
}

TEST_F(GpsTest, OptionGpsClaimsAndFreesItsPins) {
  EXPECT_EQ(Run("OPTION GPS GP0, GP0"), "OPTION GPS: two different GP pins (a UART pair, e.g. GP0, GP1)");
  EXPECT_EQ(Run("OPTION GPS GP0 GP1"), "Use OPTION GPS tx_pin, rx_pin [, baud] or OPTION GPS DISABLE");
  // The refused lines must not leave the first pin claimed.
  EXPECT_EQ(PinTable[0].PinMode, kPinOff);
  ASSERT_EQ(Run("OPTION GPS GP0, GP1"), "");
  EXPECT_EQ(U(PinTable[0].PinUse), "GPS TX");
  EXPECT_EQ(U(PinTable[1].PinUse), "GPS RX");
  EXPECT_EQ(PinTable[1].PinMode, kPinReserved);
  const std::string status = U(GpsStatusText());
  EXPECT_EQ(status.substr(status.rfind('\n') + 1), "OPTION GPS GP0, GP1, 9600  (TX, RX, baud)");
  ASSERT_EQ(Run("OPTION GPS GP4, GP5, 38400.4"), "");
  EXPECT_EQ(U(GpsOptionLine), "GP4, GP5, 38400");
  ASSERT_EQ(Run("OPTION GPS disable"), "");
  // Covers both pairs, since choosing GP4 and GP5 without a DISABLE between must not leave GP0 and
  // GP1 reserved.
  for (int gp : {0, 1, 4, 5}) EXPECT_EQ(PinTable[gp].PinMode, kPinOff) << gp;
  EXPECT_EQ(U(GpsOptionLine), "");
}

}  // namespace
