' A value that reads a pin, a port, a colour or a pixel is stored where its
' target stood before it; one whose arguments or EVAL run a FUNCTION that
' erases the target's array meets the array gone.
SETPIN GP2, DIN : SETPIN GP4, DOUT : SETPIN GP5, DOUT
PORT(GP4, 2) = 2
DIM b(3)
FOR i = 1 TO 2
  b(i) = PIN(GP2) + PORT(GP4, 2) + RGB(i, 0, 0) + RGB(BLUE) : PRINT b(i);
  b(i + 1) = PIN(i + 3) * 10 : PRINT b(i + 1);
  n% = RGB(b(i), i, 0) : PRINT n%;
  INC b(i), PORT(GP4, i) : PRINT b(i)
NEXT i
GOSUB fresh : ON ERROR SKIP : b(1) = EVAL("gone()") : PRINT MM.ERRMSG$
GOSUB fresh : ON ERROR SKIP : b(1) = PIN(gone()) : PRINT MM.ERRMSG$
GOSUB fresh : ON ERROR SKIP : b(2) = RGB(1, gone(), 2) : PRINT MM.ERRMSG$
GOSUB fresh : ON ERROR SKIP : b(1) = PORT(GP4, gone()) : PRINT MM.ERRMSG$
GOSUB fresh : ON ERROR SKIP : INC b(2), RGB(gone(), 0, 0) : PRINT MM.ERRMSG$
GOSUB fresh : ON ERROR SKIP : b(3) = PIN(GP2) + EVAL("gone()") : PRINT MM.ERRMSG$
END
fresh:
  ON ERROR SKIP : ERASE b
  DIM b(3) : RETURN
FUNCTION gone()
  ERASE b
  gone = 1
END FUNCTION
