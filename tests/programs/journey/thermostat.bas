' thermostat: a tick samples a fake sensor, the main loop drives a heater
OPTION EXPLICIT
CONST HEATER = 15
DIM FLOAT temp = 17.0, target = 20.0
DIM INTEGER samples = 0, heaterOn = 0
DIM STRING log$ = ""
SETPIN GP15, DOUT
SETPIN GP16, PWM
SETTICK 50, Sample
DO WHILE samples < 12
  IF temp < target - 0.5 THEN
    heaterOn = 1
  ELSEIF temp > target + 0.5 THEN
    heaterOn = 0
  ENDIF
  PIN(GP15) = heaterOn
  PWM 0, 1000, CINT(MIN(100, MAX(0, (target - temp) * 25)))
  PAUSE 10
LOOP
SETTICK 0, Sample
PRINT log$
PRINT "final"; STR$(temp, 3, 1); " heater"; PIN(GP15)
SUB Sample
  samples = samples + 1
  IF heaterOn THEN temp = temp + 0.75 ELSE temp = temp - 0.25
  log$ = log$ + STR$(temp, 0, 1) + CHOICE(samples MOD 6 = 0, CHR$(10), " ")
END SUB
