' V_PRINT, M_PRINT, SLICE, INSERT, SHIFT, FFT, RANDOMIZE, PID and ADD of a
' string array find their arrays and read their numbers and words as the
' names stand on each pass: a global, a SUB's LOCAL of the same name, an
' array erased and made again; the same errors on the same passes.
SUB Own(p)
  LOCAL g(1, 2), v(2)
  g(p MOD 2, 1) = p
  MATH SLICE g(), p MOD 2, , v()
  MATH V_PRINT v()
END SUB
SUB Tick : END SUB
DIM g(1, 2), v(2), h(1), i%(3) = (1, -8, 256, -1), o%(3), s(7), f(1, 7), m(7)
DIM n$(1) = ("a", "b"), pp!(13)
FOR pass% = 1 TO 4
  g(0, 1) = pass% : g(1, 2) = -pass%
  MATH SLICE g(), , 1, h()
  MATH V_PRINT h()
  MATH SLICE g(), 1, , v()
  MATH V_PRINT v(), HEX
  MATH INSERT g(), 0, , v()
  MATH M_PRINT g()
  Own pass%
  MATH SHIFT i%(), pass% - 2, o%()
  MATH V_PRINT o%()
  MATH SHIFT i%(), -pass%, o%(), U
  MATH V_PRINT o%(), hex
  FOR k% = 0 TO 7 : s(k%) = SIN(k% * pass%) : NEXT
  MATH FFT s(), f()
  MATH FFT INVERSE f(), m()
  MATH FFT MAGNITUDE s(), m()
  PRINT STR$(m(1), 0, 4); STR$(m(2), 0, 4);
  MATH FFT PHASE s(), m()
  PRINT STR$(m(1), 0, 4)
  MATH RANDOMIZE pass%
  PRINT INT(RND * 1000);
  MATH RANDOMIZE 7
  PRINT INT(RND * 1000)
  MATH ADD n$(), STR$(pass%), n$()
  PRINT n$(0); " "; n$(1)
  MATH PID INIT 1, pp!(), Tick
  MATH PID STOP pass% MOD 2 + 1
  ON ERROR SKIP
  MATH SLICE g(), , , z()
  PRINT "  ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH SHIFT i%(), 64, o%()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH V_PRINT v(), OCT
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH SHIFT i%(), 1, z(), U
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH FFT INVERSE s(), f()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH PID START 9
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH PID PAUSE 1
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH M_PRINT z() extra
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  MATH SLICE g(), 0, , z()
  PRINT " ["; MM.ERRMSG$; "]"
  IF pass% = 1 THEN DIM z(2)
  IF pass% = 2 THEN ERASE z : DIM z(3)
  IF pass% = 3 THEN ERASE z : DIM z%(3)
NEXT pass%
