' Matrices, vectors, quaternions, cell-wise words and the transform.
' The first index is the column, the second the row.
OPTION BASE 0
DIM m(1, 1), minv(1, 1)
m(0, 0) = 4: m(1, 0) = 7: m(0, 1) = 2: m(1, 1) = 6
MATH M_INVERSE m(), minv()
MATH M_PRINT minv()
PRINT MATH(M_DETERMINANT m())
m(0, 0) = 0: m(1, 0) = 1: m(0, 1) = 1: m(1, 1) = 0
MATH M_INVERSE m(), minv()
MATH M_PRINT minv()
PRINT MATH(M_DETERMINANT m())
DIM id(2, 2)
FOR k = 0 TO 2: id(k, k) = 1: NEXT
PRINT MATH(M_DETERMINANT id())
DIM a(2, 1), b(1, 2), c(1, 1)
MATH SET 1, a(): a(2, 1) = 2
b(0, 0) = 1: b(1, 0) = 2: b(0, 1) = 3: b(1, 1) = 4: b(0, 2) = 5: b(1, 2) = 6
MATH M_MULT a(), b(), c()
MATH M_PRINT c()
DIM t(1, 2)
MATH M_TRANSPOSE a(), t()
MATH M_PRINT t()
DIM v4(3), t4(0, 3)
v4(0) = 1: v4(3) = 4
MATH M_TRANSPOSE v4(), t4()
MATH M_PRINT t4()
DIM v(1), w(1)
v(0) = 3: v(1) = 4
MATH V_NORMALISE v(), w()
MATH V_PRINT w()
MATH SET 0, v()
MATH V_NORMALIZE v(), w()
MATH V_PRINT w()
DIM x(2), y(2), z(2)
x(0) = 1: y(1) = 1
MATH V_CROSS x(), y(), z()
MATH V_PRINT z()
DIM r(1)
MATH V_MULT a(), x(), r()
MATH V_PRINT r()
DIM px(0), py(0), qx(0), qy(0)
px(0) = 2: py(0) = 1
MATH V_ROTATE 1, 1, PI / 2, px(), py(), qx(), qy()
PRINT CINT(qx(0) * 1000) / 1000; CINT(qy(0) * 1000) / 1000
DIM q(4), qv(4), qr(4)
MATH Q_CREATE PI, 0, 0, 2, q()
PRINT CINT(q(0) * 1E6) / 1E6; q(1); q(2); q(3); q(4)
MATH Q_VECTOR 0, 3, 4, qv()
MATH V_PRINT qv()
MATH Q_CREATE PI / 2, 0, 0, 1, q()
MATH Q_VECTOR 1, 0, 0, qv()
MATH Q_ROTATE q(), qv(), qr()
PRINT CINT(qr(1) * 1E6) / 1E6; CINT(qr(2) * 1E6) / 1E6; CINT(qr(3) * 1E6) / 1E6; qr(4)
DIM one(4)
one(0) = 1: one(4) = 2
MATH Q_MULT one(), q(), qr()
PRINT qr(0) = q(0); qr(3) = q(3); qr(4)
MATH Q_INVERT q(), qr()
PRINT qr(3) = -q(3); qr(0) = q(0)
MATH Q_EULER 0, 0, 0, qr()
MATH V_PRINT qr()
DIM ca(2), cb(2), co(2)
ca(0) = 6: ca(1) = 8: ca(2) = 10
cb(0) = 2: cb(1) = 4: cb(2) = 5
MATH C_ADD ca(), cb(), co(): MATH V_PRINT co()
MATH C_SUB ca(), cb(), co(): MATH V_PRINT co()
MATH C_MUL ca(), cb(), co(): MATH V_PRINT co()
MATH C_MULT ca(), cb(), co(): MATH V_PRINT co()
MATH C_DIV ca(), cb(), co(): MATH V_PRINT co()
cb(1) = 0
Try "MATH C_DIV ca(), cb(), co()"
MATH V_PRINT co()
DIM sig(7), sp(1, 7), back(7), mag(7), ph(7)
MATH SET 1, sig()
MATH FFT sig(), sp()
FOR k = 0 TO 7: PRINT CINT(sp(0, k) * 1E9) / 1E9; CINT(sp(1, k) * 1E9) / 1E9; ",";: NEXT: PRINT
MATH FFT INVERSE sp(), back()
MATH V_PRINT back()
MATH FFT MAGNITUDE sig(), mag()
MATH V_PRINT mag()
FOR k = 0 TO 7: sig(k) = COS(2 * PI * k / 8): NEXT
MATH FFT sig(), sp()
PRINT CINT(sp(0, 1) * 1E6) / 1E6; CINT(sp(0, 7) * 1E6) / 1E6; CINT(sp(0, 2) * 1E6) / 1E6
FOR k = 0 TO 7: sig(k) = SIN(2 * PI * k / 8): NEXT
MATH FFT PHASE sig(), ph()
PRINT CINT(ph(1) * 1E6) / 1E6; " "; CINT(-PI / 2 * 1E6) / 1E6
DIM six(5), sp6(1, 5), one1(0), flat(15), sp3(2, 7)
Try "MATH M_INVERSE a(), c()"
DIM sing(1, 1)
sing(0, 0) = 1: sing(1, 0) = 2: sing(0, 1) = 1: sing(1, 1) = 2
MATH SET 5, minv()
Try "MATH M_INVERSE sing(), minv()"
MATH V_PRINT minv()
Try "MATH M_INVERSE m() minv()"
Try "MATH M_MULT a(), a(), c()"
Try "MATH M_MULT a(), b(), t()"
Try "MATH V_MULT a(), r(), x()"
Try "MATH V_CROSS x(), v4(), z()"
Try "MATH V_ROTATE 0, 0, 1, x(), r(), x(), r()"
Try "MATH Q_INVERT x(), q()"
Try "MATH Q_CREATE 1, 0, 0, 0, q()"
Try "MATH C_ADD ca(), r(), co()"
Try "MATH FFT six(), sp6()"
Try "MATH FFT one1(), sp6()"
Try "MATH FFT INVERSE flat(), back()"
Try "MATH FFT INVERSE sp3(), back()"
Try "MATH FFT sig(), flat()"
Try "MATH FFT sig() sp()"
Try "PRINT MATH(M_DETERMINANT a())"

SUB Try(c$)
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
END SUB
