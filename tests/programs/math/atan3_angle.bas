' MATH(ATAN3 y, x) gives its angle as OPTION ANGLE says, as ATAN2 does.
DATA 1, 1, 1, -1, -1, 0, 0, -1, -2, -3
FOR r = 1 TO 2
  IF r = 2 THEN OPTION ANGLE DEGREES
  RESTORE
  FOR i = 1 TO 5
    READ y, x
    PRINT MATH(ATAN3 y, x); MATH(ATAN3 y, x) = ATAN2(y, x); " ";
  NEXT
  PRINT
NEXT
OPTION ANGLE RADIANS
PRINT MATH(ATAN3 1, 1) = PI / 4
