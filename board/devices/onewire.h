// The 1-Wire bus with its one simulated DS18B20, shared by all pins: reset
// pulses, bytes and single bits as the ONEWIRE statement drives them, the
// ROM commands (READ ROM, MATCH ROM, SKIP ROM, SEARCH ROM and ALARM SEARCH)
// and the sensor's function commands (CONVERT T, the scratchpad, its
// EEPROM, power).
#pragma once
#include <cstdint>
#include <deque>

#include "interp/program/text.h"

// The sensor: its temperature in °C (the DS18B20 window sets it; PIN(TEMP)
// reads the chip's from it), the window's "No sensor" box, and the
// scratchpad temperature in 1/16 °C that CONVERT T takes.
extern double Ds18b20Temperature;
extern int Ds18b20NoSensor;
extern int Ds18b20Raw;
constexpr int kDs18b20PowerOnRaw = 1360;  // 85 °C
// Scratchpad bytes 2 to 4 as WRITE SCRATCHPAD leaves them: the alarm
// thresholds TH and TL (whole degrees, two's complement) and the
// configuration (resolution in bits 6 and 5); the power-on values are 75, 70
// and &H7F (12 bits). The alarm flag is what the last conversion found.
extern int Ds18b20Th, Ds18b20Tl, Ds18b20Config;
extern int Ds18b20Alarm;
constexpr int kDs18b20PowerOnTh = 75, kDs18b20PowerOnTl = 70, kDs18b20PowerOnConfig = 0x7F;
// The chip's EEPROM copy of TH, TL and the configuration: COPY SCRATCHPAD
// writes it, RECALL E2 and every power-on (a run start) read it back. It
// holds the power-on values until a program copies others, and keeps what
// was copied for the rest of the application session.
extern int Ds18b20EepromTh, Ds18b20EepromTl, Ds18b20EepromConfig;
// CONVERT T takes the conversion time of the resolution (93.75, 187.5, 375
// or 750 ms for 9 to 12 bits); the scratchpad keeps the old reading until
// then. Due is on a microsecond scale of the ms clock.
extern int Ds18b20Converting;
extern int64_t Ds18b20ConversionDueUs;
// The datasheet's longest conversion times, halving from 750 ms at 12 bits
// with each bit less (configuration bits 6 and 5 = 3 down to 0).
constexpr int64_t Ds18b20ConversionUs(int config) { return int64_t{750000} >> (3 - ((config >> 5) & 3)); }

// The bus.
extern std::deque<int> OneWireReplies;  // bytes the sensor answers to reads, oldest first
extern int OneWirePresent;              // MM.ONEWIRE: the last reset found the sensor
extern int OneWireFunctionPhase;        // 1 once a ROM command selected the sensor
extern int OneWireSkipBytes;            // data bytes still to be taken and ignored
extern int OneWireScratchpadBytes;      // WRITE SCRATCHPAD bytes still to come (TH, TL, configuration)
extern int OneWireConvertStatus;        // read slots after CONVERT T tell whether it is done
extern int OneWireSearching, OneWireSearchBit, OneWireSearchStep, OneWireDeselected;

// The sensor's ROM code: family &H28, "VANTR", 0 and the CRC of the seven.
uint8_t RomCodeByte(int n);
int RomCodeBit(int n);  // n 0 to 63, least significant bit of byte 0 first
// The Dallas/Maxim CRC-8 (reflected polynomial &H8C, from 0).
int OneWireCrc8(const int* bytes, int count);
// Queues the bytes (each modulo 256) and then their CRC.
void QueueOneWireReply(const int* bytes, int count);

void OneWireReset(int gp);
void OneWireWriteByte(int byte);
void OneWireWriteBit(int bit);
int OneWireReadBit();

// A temperature in 1/16 °C as the sensor converts it at its resolution: the
// bits below the resolution are 0.
int Ds18b20Convert(double celsius, int config);
// A finished conversion: the reading (1/16 °C) in the scratchpad, the
// alarm flag from it, no conversion running (TEMPR( ) converts so).
void Ds18b20StoreReading(int raw);
// The alarm condition: the whole degrees of the reading at or above TH, or
// at or below TL.
int Ds18b20AlarmCondition(int raw, int th, int tl);

// Run start and end: the replies emptied, ROM phase, no conversion running,
// the scratchpad as at power-on (85 °C; TH, TL and configuration recalled
// from the EEPROM).
void ResetOneWireForRun();
// The power-on state with the EEPROM as the chip comes (tests).
void ResetOneWire();
