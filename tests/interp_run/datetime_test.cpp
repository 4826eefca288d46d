/*
 * Checks the conversions between date texts, second counts from 01-01-1970 and calendar fields,
 * then the simulated clock built on them. Refused input shows up either as -1 or through the
 * shared error state, which is why the tests clear that state around calls that raise errors.
 */
#include <gtest/gtest.h>

#include "interp/expressions/datetime.h"
#include "interp/program/parse.h"

namespace {

TEST(DateTimeTest, ParsesDateTexts) {
  struct Case {
    const char16_t* text;
    // Seconds since 1970, or -1 for a refused text: 10:30 gives 10 * 3600 + 30 * 60 = 37800.
    int64_t number;
  } cases[] = {
      {u"01-01-1970", 0},          {u"1970-01-02", 86400},       {u"2/1/1970 00:00:01", 86401},
      {u"01.01.1970 10", 36000},   {u" 01-01-1970 10:30 ", 37800}, {u"29-02-2024", 1709164800},
      {u"31-04-2024", -1},         {u"29-02-2023", -1},          {u"01-13-2024", -1},
      {u"01-01-1969", -1},         {u"01-01-2100", -1},          {u"01-01-2024 24:00:00", -1},
      {u"2024", -1},               {u"1-1-1970-1", -1},          {u"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDateTimeText(c.text), c.number) << TextToUtf8(c.text);
  // Two-digit years get 2000 added.
  EXPECT_EQ(FieldsFromDateNumber(ParseDateTimeText(u"2/1/70")).year, 2070);
}

TEST(DateTimeTest, TextsAndDayNames) {
  EXPECT_EQ(TextToUtf8(DayName(0)), "Thursday");
  EXPECT_EQ(TextToUtf8(DateTimeText(0)), "01-01-1970 00:00:00");
  // Here -1 is an ordinary second, the one before 1970, although the parser returns the same
  // number for a refusal.
  EXPECT_EQ(TextToUtf8(DateTimeText(-1)), "31-12-1969 23:59:59");
  ClearError();
  EXPECT_EQ(TextToUtf8(DateTimeFunction(86399.5)), "02-01-1970 00:00:00");  // ties to even
  EXPECT_EQ(TextToUtf8(DayFunction(u"01-01-1970")), "Thursday");
  EXPECT_FALSE(ErrorPending);
  EpochFunction(u"31-04-2024");
  EXPECT_EQ(TextToUtf8(ErrorMessage), "Invalid date");
  ClearError();
  DateTimeFunction(1e300);
  EXPECT_TRUE(ErrorPending);
  ClearError();
}

TEST(DateTimeTest, CalendarRoundTrip) {
  // The later values are the start of 29-02-2000, the last second of 2099 and the start of 1601;
  // the day before that last one is refused below.
  for (int64_t n : {int64_t(0), int64_t(951782400), int64_t(4102444799), int64_t(-11644473600)}) {
    EXPECT_EQ(DateNumberFromFields(FieldsFromDateNumber(n)), n);
  }
  EXPECT_EQ(DateNumberFromFields({1600, 12, 31, 0, 0, 0}), -1);
  EXPECT_EQ(DateNumberFromFields({2023, 2, 29, 0, 0, 0}), -1);
  EXPECT_EQ(DateNumberFromFields({2000, 2, 29, 23, 59, 59}), 951868799);
}

TEST(DateTimeTest, SimulatedClockKeepsItsOffset) {
  ClockOffset = 0;
  int64_t wanted = ParseDateTimeText(u"01-06-2030 12:00:00");
  SetSimulatedClockTo(wanted);
  int64_t now = SimulatedNow();
  EXPECT_GE(now, wanted);
  EXPECT_LE(now, wanted + 2);
  EXPECT_EQ(TextToUtf8(DateFunction()), "01-06-2030");
  // The offset is global, so leaving it set would keep later tests in 2030.
  ClockOffset = 0;
}

}  // namespace
