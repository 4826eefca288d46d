' MATH SET, SCALE, ADD and CLAMP (and ARRAY SET and ADD) read their
' arguments and find their arrays as the names stand on each pass: a global,
' a SUB's LOCAL of the same name, arrays passed to a SUB, an array erased
' and made again with another size or type, one not declared; a FUNCTION in
' an argument that runs MATH itself; the same errors on the same passes.
DIM a(3), b(3), n%(3)
FUNCTION twice(x)
  LOCAL t(1)
  MATH SET x, t()
  MATH SCALE t(), 2, t()
  twice = t(1)
END FUNCTION
SUB work(a(), b())
  MATH SCALE a(), 3, b()
END SUB
SUB own(p)
  LOCAL a(1), b(1)
  MATH SET p, a()
  MATH ADD a(), 1, b()
  PRINT " own"; b(0); b(1);
END SUB
FOR pass% = 1 TO 5
  MATH SET pass%, a()
  MATH SCALE a(), twice(pass%), b()
  PRINT pass%; b(0); b(3);
  MATH ADD b(), -0.5, n%()
  PRINT n%(1);
  MATH CLAMP b(), 6, 12, b()
  PRINT b(2);
  ARRAY SET 2, n%()
  ARRAY ADD n%(), pass%, a()
  PRINT a(0);
  own pass% * 10
  work b(), a()
  PRINT " work"; a(1);
  ON ERROR SKIP
  MATH SCALE z(), 2, a()
  PRINT " z: "; MM.ERRMSG$;
  ON ERROR SKIP
  MATH ADD z(), "!", z()
  PRINT " / "; MM.ERRMSG$;
  IF pass% = 4 THEN PRINT z(0); z(3);
  IF pass% = 5 THEN PRINT z(0); z(1);
  ON ERROR SKIP
  MATH CLAMP a(), 3 - pass%, 1, b()
  PRINT " / "; MM.ERRMSG$;
  ON ERROR SKIP
  MATH SET 1, a(), 2
  PRINT " / "; MM.ERRMSG$
  IF pass% = 1 THEN DIM z(2)
  IF pass% = 2 THEN ERASE z : DIM z(3)
  IF pass% = 3 THEN ERASE z : DIM STRING z(3) : MATH SET "x", z()
  IF pass% = 4 THEN ERASE z : DIM STRING z(1) : ARRAY SET "y", z()
NEXT pass%
