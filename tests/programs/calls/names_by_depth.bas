' Names inside routines reached at every depth of a recursion: each depth
' its own locals, a global where no local hides it, a parameter standing
' for whichever variable its caller passed.
x = 100 : t% = 7
DIM a%(9)
FOR i% = 0 TO 9 : a%(i%) = (i% * 7) MOD 10 : NEXT i%
down 3
PRINT "x"; x; "t%"; t%
' A sort by recursion, its parameters passed by reference, high to low.
sortpart 0, 9
FOR i% = 0 TO 9 : PRINT a%(i%); : NEXT i%
PRINT
' A LOCAL made only on some calls hides the global from then on in that call.
FOR k = 1 TO 3 : sometimes k : NEXT k
' Two routines at one depth, one hiding the global with a LOCAL.
FOR k = 1 TO 2 : hider : seer : NEXT k
' A name the body makes that no LOCAL named.
FOR k = 1 TO 2 : maker k : NEXT k
PRINT "made"; made
' A local array made, read and erased at each depth.
arrays 2
' A parameter bound to a different variable at each call.
p = 1 : q = 2
FOR k = 1 TO 2 : twice p : twice q : NEXT k
PRINT "p"; p; "q"; q
' A FUNCTION recursing through its own locals.
PRINT fibo(10)
SUB down(n)
  LOCAL x
  x = n * 10
  IF n > 0 THEN down n - 1
  PRINT "depth"; n; "x"; x; "t%"; t%
  t% = t% + 1
END SUB
SUB sortpart(lo%, hi%)
  LOCAL i%, j%, p%, t%
  i% = lo% : j% = hi% : p% = a%((lo% + hi%) \ 2)
  DO
    DO WHILE a%(i%) > p% : INC i% : LOOP
    DO WHILE a%(j%) < p% : INC j%, -1 : LOOP
    IF i% <= j% THEN t% = a%(i%) : a%(i%) = a%(j%) : a%(j%) = t% : INC i% : INC j%, -1
  LOOP UNTIL i% > j%
  IF j% > lo% THEN sortpart lo%, j%
  IF hi% > i% THEN sortpart i%, hi%
END SUB
SUB sometimes(v)
  PRINT "before"; x;
  IF v = 2 THEN LOCAL x : x = 5
  PRINT " after"; x
  x = x + 1
  IF v < 3 THEN sometimes v + 1
END SUB
SUB hider
  LOCAL x
  x = -1
  PRINT "hider"; x
END SUB
SUB seer
  PRINT "seer"; x
END SUB
SUB maker(v)
  made = v * 2
  PRINT "maker"; made
END SUB
SUB arrays(n)
  LOCAL b(3)
  b(n) = n + 0.5
  IF n > 0 THEN arrays n - 1
  PRINT "b"; b(n); b(0)
  ERASE b
  b = n
  PRINT "plain b"; b
END SUB
SUB twice(m)
  m = m * 2
  IF m < 5 THEN twice m
END SUB
FUNCTION fibo(f)
  LOCAL r
  IF f < 2 THEN r = f ELSE r = fibo(f - 1) + fibo(f - 2)
  fibo = r
END FUNCTION
