' One assignment at one place stores to whichever variable its name finds
' at each run: a global, a LOCAL that shadows it, one erased and made again.
t = 1
FOR k = 1 TO 3
  t = t + 1
NEXT k
PRINT t
inner 0 : PRINT t
inner 1 : PRINT t
inner 0 : PRINT t
FOR k = 1 TO 2
  u = k * 7
  IF k = 1 THEN ERASE u ELSE u = u + 1
  PRINT u
NEXT k
FOR k = 1 TO 4
  IF k MOD 2 THEN v$ = "odd" : w = k ELSE v$ = "even" : w = -k
  PRINT v$; w
NEXT k
SUB inner(shadow)
  IF shadow THEN LOCAL t
  t = t + 10
  PRINT t;
END SUB
