' The matrix, cell and vector words of MATH read their arguments and find
' their arrays as the names stand on each pass: globals, a SUB's LOCALs of
' the same names, arrays passed to a SUB, an array erased and made again
' with another shape, one not declared; the same errors on the same passes.
DIM m(1, 1), v(1), w(1), p(2), q(2), r(2)
m(0, 0) = 1 : m(1, 1) = 2 : m(1, 0) = 3
p(0) = 1 : q(1) = 1
SUB own(k)
  LOCAL v(1), w(1)
  v(0) = k : v(1) = 1
  MATH C_MUL v(), v(), w()
  MATH V_NORMALISE w(), v()
  PRINT " own"; w(0); INT(v(1) * 1000);
END SUB
SUB turn(a(), b())
  MATH M_TRANSPOSE a(), b()
END SUB
FOR pass% = 1 TO 4
  v(0) = pass% : v(1) = 1
  MATH V_MULT m(), v(), w()
  PRINT pass%; w(0); w(1);
  MATH C_ADD v(), w(), w()
  MATH C_SUB w(), v(), v()
  PRINT v(0); v(1);
  MATH V_CROSS p(), q(), r()
  PRINT r(0); r(1); r(2);
  MATH M_MULT m(), m(), m()
  PRINT m(0, 0); m(1, 0);
  own pass%
  DIM t(1, 1)
  turn m(), t()
  PRINT " turn"; t(0, 1);
  ERASE t
  ON ERROR SKIP
  MATH M_INVERSE z(), m()
  PRINT " z: "; MM.ERRMSG$;
  ON ERROR SKIP
  MATH C_DIV v(), z(), w()
  PRINT " / "; MM.ERRMSG$;
  ON ERROR SKIP
  MATH V_MULT m(), v(), w(), 1
  PRINT " / "; MM.ERRMSG$
  m(0, 0) = 1 : m(1, 0) = pass% : m(0, 1) = 0 : m(1, 1) = 1
  IF pass% = 1 THEN DIM z(1, 1) : z(0, 0) = 2 : z(1, 1) = 4
  IF pass% = 2 THEN ERASE z : DIM z(1) : z(0) = 1 : z(1) = 0
  IF pass% = 3 THEN ERASE z : DIM z(1) : z(0) = 2 : z(1) = 4
NEXT pass%
