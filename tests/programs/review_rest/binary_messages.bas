' The "does not fit" text names the value exactly: at each type's edge,
' and for values with more digits than a short buffer holds.
DATA "BIN2STR$(UINT8, 255.5)", "BIN2STR$(UINT8, -0.6)", "BIN2STR$(INT16, 32767.5)"
DATA "BIN2STR$(INT16, -32768.6)", "BIN2STR$(UINT32, 4294967295.5)", "BIN2STR$(INT32, 2147483647.5)"
DATA "BIN2STR$(INT8, 1e70)", "BIN2STR$(INT8, -1e70)", ""
DO
  READ s$
  IF s$ = "" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE "x$ = " + s$
  PRINT s$ " -> " MM.ERRMSG$
LOOP
' The edges themselves fit; halves go to the even neighbour.
PRINT LEN(BIN2STR$(INT16, -32768.5)), LEN(BIN2STR$(INT32, 2147483646.5)), LEN(BIN2STR$(INT32, -2147483648.5))
