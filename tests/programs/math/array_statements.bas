' MATH words that treat arrays as plain lists of numbers, in flat order.
OPTION BASE 0
DIM a(2), b(2), m(2, 1), v(5), i%(2), s$(2)
a(0) = 1: a(1) = -2: a(2) = 3
MATH V_PRINT a()
MATH SCALE a(), 2, a()
MATH V_PRINT a()
MATH SCALE a(), 0.75, i%()
MATH V_PRINT i%()
MATH ADD a(), 0.5, b()
MATH V_PRINT b()
MATH CLAMP b(), -1, 2, b()
MATH V_PRINT b()
MATH CLAMP b(), 5, 5, b()
MATH V_PRINT b()
MATH SET 7, m()
m(1, 0) = 1: m(2, 1) = -4
MATH M_PRINT m()
' a 3 x 2 array and a 6-element vector go together in flat order
MATH SCALE m(), 1, v()
MATH V_PRINT v()
MATH SET "x", s$()
MATH V_PRINT s$()
i%(0) = 255: i%(1) = -1
MATH V_PRINT i%(), HEX
a(0) = 0: a(1) = 10: a(2) = 20
b(0) = 10: b(1) = 20: b(2) = 40
MATH INTERPOLATE a(), b(), 0.5, b()
MATH V_PRINT b()
MATH WINDOW b(), 0, 1, a(), lo, hi
MATH V_PRINT a()
PRINT lo; hi
MATH WINDOW b(), 100, -100, a()
MATH V_PRINT a()
MATH SET 3, b()
MATH WINDOW b(), 2, 9, a()
MATH V_PRINT a()
DIM row(2), col(1)
MATH SLICE m(), , 1, row()
MATH V_PRINT row()
MATH SLICE m(), 2, , col()
MATH V_PRINT col()
col(0) = 11: col(1) = 12
MATH INSERT m(), 0, , col()
MATH M_PRINT m()
b(0) = 2: b(1) = -3: b(2) = 0.5
MATH POWER b(), 2, a()
MATH V_PRINT a()
DIM sh%(2), r%(2)
sh%(0) = -256: sh%(1) = -1: sh%(2) = 1
MATH SHIFT sh%(), -4, r%()
MATH V_PRINT r%()
MATH SHIFT sh%(), -60, r%(), U
MATH V_PRINT r%()
MATH SHIFT sh%(), 63.4, r%()
MATH V_PRINT r%(), HEX
MATH RANDOMIZE 42
x1 = RND: x2 = MATH(RAND)
MATH RANDOMIZE 42
PRINT x1 = RND; x2 = MATH(RAND)
Try "MATH"
Try "MATH FOO a()"
Try "MATH SET 1 a()"
Try "MATH SET " + CHR$(34) + "s" + CHR$(34) + ", a()"
Try "MATH SCALE a() 2, b()"
Try "MATH SCALE a(), 2 b()"
Try "MATH ADD a(), 2, s$()"
Try "MATH ADD a(), 2, v()"
Try "MATH CLAMP a(), 6, 5, b()"
Try "MATH CLAMP a(), 6"
Try "MATH V_PRINT a(), DEC"
Try "MATH INTERPOLATE a(), v(), 1, b()"
Try "MATH WINDOW a(), 0, 1"
Try "MATH SLICE a(), 1, , b()"
Try "MATH SLICE m(), 1, 1, row()"
Try "MATH SLICE m(), , , row()"
Try "MATH SLICE m(), , 1, col()"
Try "MATH SLICE m(), , 2, row()"
Try "MATH POWER a(), 2"
Try "MATH SHIFT sh%(), 64, r%()"
Try "MATH SHIFT sh%(), 1, r%(), S"
Try "MATH SCALE s$(), 2, a()"
Try "MATH SCALE a(), 2, v()"
Try "MATH POWER a(), 2, v()"
Try "MATH SCALE a(), 2, b() extra"
Try "MATH SCALE q(), 2, b()"

SUB Try(c$)
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
END SUB
