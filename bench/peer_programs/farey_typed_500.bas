' Fractions in the modern style: OPTION EXPLICIT, typed DIMs, CONSTs and a
' FUNCTION with typed parameters. Counts the reduced fractions of the Farey
' sequence of order N by Euclid's algorithm, sums their numerators and
' denominators, and finds the neighbours of 1/3; a checksum of all three.
OPTION EXPLICIT
CONST N = 500
DIM INTEGER a, b, count, sumNum, sumDen, bestNum, bestDen, c
DIM FLOAT target = 1 / 3, best = 0
count = 0 : sumNum = 0 : sumDen = 0 : bestNum = 0 : bestDen = 1
FOR b = 1 TO N
  FOR a = 0 TO b
    IF gcd(a, b) = 1 THEN
      count = count + 1
      sumNum = sumNum + a
      sumDen = sumDen + b
      IF a / b < target AND a / b > best THEN best = a / b : bestNum = a : bestDen = b
    ENDIF
  NEXT a
NEXT b
c = (count * 31 + sumNum * 7 + sumDen + bestNum * 1000 + bestDen) MOD 1000003
PRINT c

FUNCTION gcd(BYVAL x AS INTEGER, BYVAL y AS INTEGER) AS INTEGER
  LOCAL INTEGER t
  DO WHILE y <> 0
    t = x MOD y
    x = y
    y = t
  LOOP
  gcd = x
END FUNCTION
