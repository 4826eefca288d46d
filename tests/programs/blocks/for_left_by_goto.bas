' A FOR whose variable has a loop left open by GOTO drops that loop's frame
' alone: the loops opened since stay, and their NEXTs find them.
FOR d% = 2 TO 10
  IF 9 MOD d% = 0 THEN GOTO Found
NEXT d%
Found:
FOR n% = 1 TO 2
  FOR d% = 1 TO 2
    PRINT n% * 10 + d%;
  NEXT d%
NEXT n%
PRINT " named"
' the stale frame lies two loops down, and bare NEXTs close the loops
FOR a = 1 TO 5
  IF a = 2 THEN GOTO Left
NEXT
Left:
FOR b = 1 TO 2
  FOR c = 1 TO 2
    FOR a = 7 TO 8
      PRINT b * 100 + c * 10 + a;
    NEXT
  NEXT
NEXT
PRINT " bare"
' a loop left inside a SUB, the same variable looped again in the SUB
SUB Scan(k)
  LOCAL i, j
  FOR i = 1 TO 9
    IF i = k THEN GOTO Hit
  NEXT i
Hit:
  FOR j = 1 TO 2
    FOR i = 1 TO j
      PRINT k * 100 + j * 10 + i;
    NEXT i
  NEXT j
END SUB
FOR r = 1 TO 2
  Scan r
NEXT r
PRINT " sub"
' the same inside a loop, round after round (the later FORs start from
' what their first run kept)
FOR r = 1 TO 50
  FOR s = 1 TO 9
    IF s = 3 THEN GOTO Three
  NEXT s
Three:
  FOR t = 1 TO 2
    FOR s = 1 TO 3
      sum = sum + s
    NEXT s
  NEXT t
NEXT r
PRINT sum; r; s; t
