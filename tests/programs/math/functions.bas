' MATH( ) functions: scalars, statistics, correlation, chi-square, crossing
' and the CRC family.
OPTION BASE 0
PRINT MATH(LOG10 1000); MATH(COSH 0); MATH(SINH 0); MATH(TANH 0)
PRINT MATH(ATAN3 1, -1) = 3 * PI / 4
DIM a(3)
a(0) = 4: a(1) = 1: a(2) = 3: a(3) = 2
PRINT MATH(SUM a()); MATH(MEAN a()); MATH(MEDIAN a()); a(0)
DIM a3(2)
a3(0) = 3: a3(1) = 1: a3(2) = 2
PRINT MATH(MEDIAN a3())
a(0) = 5: a(1) = 9: a(2) = 9: a(3) = 1
PRINT MATH(MAX a(), i); i; MATH(MIN a(), j); j
DIM d(7)
d(0) = 2: d(1) = 4: d(2) = 4: d(3) = 4: d(4) = 5: d(5) = 5: d(6) = 7: d(7) = 9
PRINT CINT(MATH(SD d()) * 1000) / 1000
DIM single(0)
single(0) = 7
PRINT MATH(SD single()); MATH(MAGNITUDE a3())^2
PRINT MATH(DOTPRODUCT a3(), a3())
DIM x(2), y(2), k(2)
x(0) = 1: x(1) = 2: x(2) = 3
y(0) = 2: y(1) = 4: y(2) = 6
MATH SET 5, k()
PRINT MATH(CORREL x(), y()); MATH(CORREL x(), k())
DIM t(1, 1)
MATH SET 10, t()
PRINT MATH(CHI t()); MATH(CHI_P t())
t(0, 0) = 10: t(1, 0) = 20: t(0, 1) = 30: t(1, 1) = 40
PRINT CINT(MATH(CHI t()) * 1E6) / 1E6; CINT(MATH(CHI_P t()) * 1E4) / 1E4
DIM c(3)
c(0) = -1: c(1) = -0.5: c(2) = 0: c(3) = 1
PRINT MATH(CROSSING c()); MATH(CROSSING c(), 0, -1); MATH(CROSSING c(), , 1); MATH(CROSSING c(), 0.5)
s$ = "123456789"
PRINT HEX$(MATH(CRC8 s$)); " "; HEX$(MATH(CRC12 s$)); " "; HEX$(MATH(CRC16 s$)); " "; HEX$(MATH(CRC32 s$))
PRINT HEX$(MATH(CRC32 s$, , , &HFFFFFFFF, &HFFFFFFFF, 1, 1))
PRINT HEX$(MATH(CRC16 s$, , &H8005, &HFFFF, 0, 1, 1))
PRINT HEX$(MATH(CRC16 s$, 0, , &H1234, &HFF)); " "; HEX$(MATH(CRC16 s$, 100)) = HEX$(MATH(CRC16 s$))
DIM bytes(2)
bytes(0) = 256: bytes(1) = -1: bytes(2) = 65.5
PRINT MATH(CRC8 bytes()) = MATH(CRC8 CHR$(0) + CHR$(255) + CHR$(66))
ERASE a, a3, d, single, x, y, k, t, c, bytes
OPTION BASE 1
DIM b1(4), c1(4)
b1(1) = 5: b1(2) = 9: b1(3) = 9: b1(4) = 1
PRINT MATH(MAX b1(), i); i
c1(1) = -1: c1(2) = -0.5: c1(3) = 0: c1(4) = 1
PRINT MATH(CROSSING c1())
DIM e(0)
Try "PRINT MATH(LOG10 0)"
Try "PRINT MATH(LOG10 -1)"
Try "PRINT MATH(ATAN3 1)"
Try "PRINT MATH(NOPE 1)"
Try "PRINT MATH(SUM b1()"
Try "PRINT MATH SUM b1()"
Try "PRINT MATH(DOTPRODUCT b1())"
Try "PRINT MATH(DOTPRODUCT b1(), e())"
Try "PRINT MATH(CORREL b1() c1())"
Try "PRINT MATH(CORREL e(), e())"
Try "PRINT MATH(CHI b1())"
Try "PRINT MATH(CHI_P z())"
Try "PRINT MATH(CROSSING c1(), 0, 2)"
Try "PRINT MATH(CRC7 s$)"
Try "PRINT MATH(M_DETERMINANT b1())"
DIM z(1, 1)
Try "PRINT MATH(CHI z())"

SUB Try(c$)
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
END SUB
