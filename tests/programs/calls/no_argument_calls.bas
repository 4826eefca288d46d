' SUBs called without arguments, again and again at one depth: each call
' starts from what the program holds now, whatever the last call at that
' depth did or left behind.
DIM g = 1
' Two SUBs in turn at the same depth.
FOR k = 1 TO 3
  first
  second
NEXT k
' A LOCAL made on some calls only: the global shows between them.
FOR k = 1 TO 4
  sometimes
NEXT k
' A STATIC on some calls only.
FOR k = 1 TO 4
  counted
NEXT k
' Leaving from inside loops and a SELECT CASE: the caller's loops go on.
FOR k = 1 TO 3
  FOR j = 1 TO 2
    leave
  NEXT j
NEXT k
PRINT "loops"; k; j
FOR k = 1 TO 3
  choose
NEXT k
' From a single-line IF part, with statements after the call.
FOR k = 1 TO 2
  IF k THEN first : PRINT "after"; k ELSE PRINT "never"
NEXT k
' A SUB that calls others without arguments and a FUNCTION.
FOR k = 1 TO 2
  outer
NEXT k
' An error inside, skipped: the next call is whole.
ON ERROR IGNORE
FOR k = 1 TO 3
  fails
  PRINT "err"; MM.ERRNO <> 0
NEXT k
ON ERROR ABORT
' Everything cleared between calls.
first
CLEAR
DIM g = 9
first
sometimes
SUB first
  PRINT "first"; g
END SUB
SUB second
  g = g + 1
  PRINT "second"; g
END SUB
SUB sometimes
  IF k MOD 2 = 0 THEN LOCAL g : g = 100 + k
  PRINT "sometimes"; g
END SUB
SUB counted
  IF k > 1 THEN STATIC n : n = n + 1 : PRINT "counted"; n ELSE PRINT "not counted"
END SUB
SUB leave
  LOCAL i
  FOR i = 1 TO 5
    DO
      IF i = 2 THEN EXIT SUB
      EXIT DO
    LOOP
  NEXT i
END SUB
SUB choose
  SELECT CASE k
    CASE 2
      PRINT "case two"
      EXIT SUB
    CASE ELSE
      PRINT "case"; k
  END SELECT
END SUB
SUB outer
  first
  inner
  PRINT "twice"; twice(k)
END SUB
SUB inner
  PRINT "inner"; g
END SUB
FUNCTION twice(x)
  twice = x * 2
END FUNCTION
SUB fails
  IF k = 2 THEN ERROR "no"
  PRINT "fails"; k
END SUB
