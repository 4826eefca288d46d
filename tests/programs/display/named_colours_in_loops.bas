' RGB( ) of a name and the other built-ins read where they stand give the
' same results on every pass of a loop as on the first, in any case and
' spacing, inside sums and as arguments; a name that is no colour is read
' as numbers and fails at the same place each time.
SETPIN GP2, DOUT : SETPIN GP3, DOUT
DIM c%(1)
green = 7
FOR i% = 1 TO 2
  PRINT RGB(GREEN); RGB( green ); RGB(Lilac) + 1; " "; HEX$(RGB(lightgrey)); " "; RGB(green, 0, 0)
  c%(i% - 1) = RGB(Rust) : PRINT c%(i% - 1); " "; STR$(RGB(CERULEAN)) + "!"
  PIN(GP2) = i% AND 1 : PORT(GP2, 2) = i% : PRINT PIN(GP2); PIN (GP3); PORT(GP2, 2)
  PIXEL i%, 1, RGB(SALMON) : PRINT HEX$(PIXEL(i%, 1)); EVAL("i% * 2"); LEN(DAY$(NOW)) > 0
NEXT i%
FOR i% = 1 TO 2
  ON ERROR SKIP
  PRINT RGB(GREENISH)
  PRINT MM.ERRMSG$
NEXT i%
FOR i% = 1 TO 2
  PRINT RGB(RED%)
NEXT i%
