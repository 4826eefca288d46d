' A thermostat as a hobbyist writes it for an LM75 sensor on I2C: each poll
' moves the alarm limits to the set point of the moment and reads the upper
' one back to check the write, reads the configuration and the temperature
' into variables, and switches the heater's pin with a band of hysteresis;
' the readings, failed checks and switchings go into a checksum.
SETPIN GP0, GP1, I2C : I2C OPEN 100, 1000
SETPIN GP5, DOUT : PIN(GP5) = 0
c% = 0 : heat% = 0 : bad% = 0 : switches% = 0
FOR t% = 1 TO 20000
  sp% = 38 + (t% MOD 13)
  I2C WRITE &H48, 0, 3, 3, sp% >> 1, (sp% AND 1) * 128
  I2C WRITE &H48, 0, 3, 2, (sp% - 3) >> 1, ((sp% - 3) AND 1) * 128
  I2C WRITE &H48, 0, 1, 3
  I2C READ &H48, 0, 1, hi%
  IF hi% <> (sp% >> 1) THEN bad% = bad% + 1
  I2C WRITE &H48, 0, 1, 1
  I2C READ &H48, 0, 1, cfg%
  I2C WRITE &H48, 0, 1, 0
  I2C READ &H48, 0, 1, whole%
  now% = whole% * 2
  IF heat% = 0 AND now% < sp% - 3 THEN
    heat% = 1 : switches% = switches% + 1 : PIN(GP5) = 1
  ELSEIF heat% = 1 AND now% >= sp% THEN
    heat% = 0 : switches% = switches% + 1 : PIN(GP5) = 0
  ENDIF
  c% = (c% * 31 + hi% + cfg% * 7 + whole% * 3 + heat% * 11 + t%) MOD 1000003
NEXT t%
PRINT c% + bad% * 17 + switches%
END
