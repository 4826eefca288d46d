' ONEWIRE reads its pin (GPn, a pin number, a variable), its numbers, its
' data and its targets as they stand on each pass of a loop, with the same
' errors on the same passes.
DIM b%(8, 3)
pin% = 4
FOR pass% = 1 TO 3
  ONEWIRE RESET GP2
  ONEWIRE WRITE 4, 1, 2, &HCC, &HBE
  ONEWIRE READ pin%, 0, 3, b%(0, pass%), b%(1, pass%), b%(pass% + 1, pass%)
  PRINT pass%; b%(0, pass%); b%(1, pass%); b%(pass% + 1, pass%);
  ON ERROR SKIP
  ONEWIRE WRITE GP2, 1, pass%, &HCC, &H44
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  ONEWIRE READ GP2, 0, 1, b%(0, 0), b%(1, 0)
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  ONEWIRE RESET 1 + pass% * 40
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  ONEWIRE READ GP2, 0, 1, b%(9, 0)
  PRINT " ["; MM.ERRMSG$; "]"
NEXT pass%
