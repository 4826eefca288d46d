' A FUNCTION called again and again starts each call with its result empty:
' a call that sets no result gives 0 or "", never what the last call gave.
FOR k = 1 TO 4
  PRINT pick(k); " ["; pick$(k); "]"; half%(k)
NEXT k
FUNCTION pick(x)
  IF x MOD 2 = 1 THEN pick = x * 10
END FUNCTION
FUNCTION pick$(x)
  IF x > 2 THEN pick$ = STRING$(x, "*")
END FUNCTION
FUNCTION half%(x)
  IF x MOD 2 = 0 THEN half% = x / 2 ELSE half% = half% + 1
END FUNCTION
