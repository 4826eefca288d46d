' MATH's quaternion words, V_ROTATE, INTERPOLATE, WINDOW and POWER read
' their numbers and find their arrays as the names stand on each pass: a
' global, a SUB's LOCAL of the same name, an array erased and made again
' with another size; the same errors on the same passes.
SUB Show(label$, a())
  LOCAL k%
  PRINT label$;
  FOR k% = BOUND(a(), 0) TO BOUND(a())
    PRINT " "; STR$(a(k%), 0, 3);
  NEXT
  PRINT
END SUB
SUB Own(p)
  LOCAL q(4)
  MATH Q_CREATE p, 0, 0, 1, q()
  Show "  own", q()
END SUB
DIM q(4), r(4), o(4), x(2) = (1, 2, 3), y(2) = (0, 1, 0), xo(2), yo(2), w(2)
FOR pass% = 1 TO 4
  MATH Q_CREATE pass% / 2, 1, 0, 0, q()
  MATH Q_EULER pass% / 4, 0.5, -0.25, r()
  MATH Q_MULT q(), r(), o()
  Show STR$(pass%) + " mult", o()
  MATH Q_INVERT o(), o()
  MATH Q_VECTOR pass%, 2, 2, r()
  MATH Q_ROTATE q(), r(), o()
  Show "  rotate", o()
  Own pass%
  MATH V_ROTATE 1, 1, pass% / 3, x(), y(), xo(), yo()
  Show "  v_rotate", xo()
  MATH INTERPOLATE x(), y(), pass% / 4, w()
  MATH POWER w(), pass%, w()
  MATH WINDOW w(), -1, 1, xo(), lo, hi
  Show "  window" + STR$(lo, 0, 3) + STR$(hi, 0, 3), xo()
  ON ERROR SKIP
  MATH Q_MULT q(), z(), o()
  PRINT "  ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH POWER x(), 2, z()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH Q_CREATE 1, 0, 0, 0, q()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH WINDOW x(), 0, 1, w(), lo
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH INTERPOLATE x(), y(), 1, w() extra
  PRINT " ["; MM.ERRMSG$; "]"
  IF pass% = 1 THEN DIM z(4)
  IF pass% = 2 THEN ERASE z : DIM z(2)
  IF pass% = 3 THEN ERASE z : DIM z(4) : z(0) = 1
NEXT pass%
