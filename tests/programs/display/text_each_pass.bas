' TEXT reads its arguments the same way, and raises the same errors, on
' every pass of a loop as on the first and under EXECUTE; a bare alignment
' word is read as a string variable once one of that name is made.
DIM s$(2)
s$(0) = "TEXT 1 2, " + CHR$(34) + "a" + CHR$(34)
s$(1) = "TEXT 10, 10, " + CHR$(34) + "a" + CHR$(34) + ", , 9"
s$(2) = "TEXT 10, 10, , " + CHR$(34) + "C" + CHR$(34)
a$ = "ab" : al$ = "RB"
FOR pass% = 1 TO 3
  ON ERROR SKIP : TEXT 1 2, "a" : PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP : TEXT 10, 10, 5 : PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP : TEXT 10, 10, "a", , 9 : PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP : TEXT 10, 10, "a", , 1, 99 : PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP : TEXT 10, 10, , "C" : PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP : TEXT "1", 2, "a" : PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP : TEXT 1, 2, "a", 7 : PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP : TEXT 1, 2, "a" "b", CM : PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP : EXECUTE s$(pass% - 1) : PRINT "9: "; MM.ERRMSG$
  ON ERROR CLEAR
  CLS : TEXT 100, 100, STR$(pass%), CM, 1, 2, RGB(RED), RGB(BLUE) : Show "CM"
  CLS : TEXT 100, 100, a$ + "x", al$, , , , -1 : Show "al$"
  CLS : TEXT 100, 100, LEFT$(a$, pass%), cB : Show "cB"
  IF pass% = 2 THEN DIM CB AS STRING = "LT"
NEXT

' Where the lit pixels near (100, 100) start.
SUB Show(t$)
  LOCAL x, y, lft = 999, top = 999
  FOR y = 60 TO 140
    FOR x = 60 TO 140
      IF PIXEL(x, y) THEN lft = MIN(lft, x) : top = MIN(top, y)
    NEXT
  NEXT
  PRINT t$; ":"; lft; top
END SUB
