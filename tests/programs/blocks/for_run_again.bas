DIM a(3)
' Each FOR here starts its loop many times: the later starts must do what
' the first did. Bounds that change between starts: loops that run zero
' times, an integer variable given float bounds, negative and zero steps.
FOR r = 1 TO 4
  FOR i% = r - 0.5 TO r * 2.5 STEP r * 0.75
    PRINT i%;
  NEXT i%
  PRINT " |"; i%;
  FOR x = r TO 1 STEP -0.5
    PRINT x;
  NEXT x
  PRINT " |"; x;
  n = 0
  FOR z = 1 TO 2 STEP 0
    n = n + 1
    IF n = r THEN EXIT FOR
  NEXT
  PRINT " |"; n; z
NEXT r
' A limit read once: changing it in the body does not change the loop.
FOR r = 1 TO 2
  m = 3
  FOR i = 1 TO m
    m = 10
    PRINT i;
  NEXT
NEXT r
PRINT
' Several names on one NEXT, a bare NEXT, and the loop variable changed
' in the body.
FOR r = 1 TO 2
  FOR i = 1 TO 2
    FOR j = 1 TO 3
      PRINT i * 10 + j;
      IF j = 2 THEN j = 5
    NEXT j, i
  FOR k = 3 TO 1 STEP -1
    PRINT k;
  NEXT
  PRINT
NEXT r
' An element as the loop variable, and an inner loop left by GOTO whose
' frame stands above the outer one when the outer NEXT comes.
FOR r = 1 TO 2
  FOR a(1) = 1 TO r + 1
    PRINT a(1);
  NEXT a(1)
  FOR i = 1 TO 3
    FOR j = 1 TO 3
      IF j = 2 THEN GOTO out
    NEXT j
out:
    PRINT i * 10 + j;
  NEXT i
  PRINT
NEXT r
' A GOTO back to a FOR whose loop is open restarts it in the same frame.
FOR r = 1 TO 2
  c = 0
again:
  FOR i = 1 TO 3
    c = c + 1
    IF c = 2 THEN GOTO again
  NEXT i
  PRINT c; i;
NEXT r
PRINT
' A SUB's LOCAL loop variable, one per call, also in a recursive call,
' beside a global of the same name, and a global one the SUB loops on.
SUB nest(d)
  LOCAL q
  FOR q = 1 TO 2
    PRINT d; q;
    IF d < 2 THEN nest d + 1
  NEXT q
END SUB
SUB onglobal(useLocal)
  IF useLocal THEN
    LOCAL q
  ENDIF
  FOR q = 1 TO 3
  NEXT q
  PRINT "q="; q;
END SUB
q = 100
nest 1
PRINT
PRINT q
onglobal 0 : PRINT q
q = 50
onglobal 1 : PRINT q
onglobal 0 : PRINT q
' A loop variable the program makes only at its first start, and bounds
' reading a variable and an element the program sets later.
a(1) = 0
FOR r = 1 TO 3
  FOR fresh = 1 TO lim + a(1)
    PRINT fresh;
  NEXT fresh
  IF r = 1 THEN lim = 2
  IF r = 2 THEN a(1) = 1
  PRINT "/";
NEXT r
PRINT
' The last start fails: its start is past the integer range.
FOR r = 1 TO 3
  s = 10 ^ (r * 9)
  FOR i% = s TO s + 1
  NEXT i%
  PRINT r;
NEXT r
