' RESTORE takes a variable or an expression: a string names the label, a
' number the line. A name that is a label stays that label.
lbl$ = "second"
RESTORE lbl$
READ a$
PRINT a$
RESTORE "Fir" + "st"
READ a$
PRINT a$
nivel = 2
RESTORE nivel * 100
READ a$
PRINT a$
nivel = 100
RESTORE nivel
READ a$
PRINT a$
RESTORE 200
READ a$
PRINT a$
' a local variable, and a FUNCTION that gives the label
SUB Level(k%)
  LOCAL lab$ = "first"
  IF k% = 2 THEN lab$ = "second"
  RESTORE lab$
  READ a$
  PRINT a$; " via "; lab$
END SUB
Level 2
FUNCTION Where$()
  Where$ = "first"
END FUNCTION
RESTORE Where$
READ a$
PRINT a$
DIM levels$(2) = ("", "first", "second")
FOR k = 2 TO 1 STEP -1
  RESTORE levels$(k)
  READ a$
  PRINT a$;
NEXT
PRINT
' second is a variable too: the label wins
second = 100
RESTORE second
READ a$
PRINT a$
' what is not found is named
ON ERROR SKIP
RESTORE lbl$ + "x"
PRINT MM.ERRMSG$
n = 150
ON ERROR SKIP
RESTORE n
PRINT MM.ERRMSG$
ON ERROR SKIP
RESTORE n / 7
PRINT MM.ERRMSG$
ON ERROR SKIP
RESTORE nothing
PRINT MM.ERRMSG$
ON ERROR SKIP
RESTORE nothing$
PRINT MM.ERRMSG$
ON ERROR SKIP
RESTORE 1 +
PRINT MM.ERRMSG$
END
first:
DATA "first item"
second:
DATA "second item"
100 DATA "line 100"
200 DATA "line 200"
