' << and >> shift the 64-bit pattern with zeros coming in at either end: >>
' of a negative number is no division. A count is 0 to 63 (rounded);
' another count is refused.
PRINT -8 >> 1; -1 >> 63; -1 >> 0; &H8000000000000000 >> 63; 256 >> 4
PRINT -8 << 1; 1 << 63; 1 << 0; 3 << 62; -1 << 63
PRINT 7.6 >> 1; 12 >> 1.5; HEX$(&HF0F0 >> 4); HEX$(-16 >> 60)
Try "PRINT 1 << 64"
Try "PRINT 1 >> 64"
Try "PRINT -1 >> 100"
Try "PRINT 8 >> -1"
Try "PRINT 8 << -1"
Try "PRINT 8 >> 63.5"

SUB Try(c$)
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
END SUB
