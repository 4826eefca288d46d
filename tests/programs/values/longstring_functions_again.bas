' The long string functions, KEYDOWN and the date functions run again at
' one place: the same answers and errors each time, an array found again
' after it is erased, declared again or given another shape, and after a
' FUNCTION among the arguments changes it.
DIM a%(8), b%(8)
LONGSTRING APPEND a%(), "hello world, hello"
LONGSTRING APPEND b%(), "hello"
FOR k% = 1 TO 3
  PRINT LGETSTR$(a%(), k%, 5); "|"; LINSTR(a%(), "hello", k%); LINSTR(a%(), "o"); LCOMPARE(a%(), b%()); LCOMPARE(b%(), a%())
  PRINT LEN(LGETSTR$(a%(), 2 * k% + 15, 4)); LINSTR(a%(), "", 1); LINSTR(a%(), "d", k% - 5)
  IF k% = 2 THEN LONGSTRING CLEAR b%() : LONGSTRING APPEND b%(), "hello world, hello"
NEXT k%
FOR k% = 1 TO 6
  ON ERROR SKIP : PRINT LGETSTR$(a%(), k% - 2, 3); "|"; LCOMPARE(a%(), b%())
  IF MM.ERRNO THEN PRINT k%; " "; MM.ERRMSG$
  IF k% = 2 THEN ERASE b% : DIM b!(4)
  IF k% = 3 THEN ERASE b! : DIM b%(1, 2)
  IF k% = 4 THEN ERASE b% : DIM b%(3) : LONGSTRING APPEND b%(), "abc"
NEXT k%
FOR k% = 1 TO 4
  ON ERROR SKIP : PRINT LGETSTR$(a%(), 1, 300 * (k% MOD 2)); LINSTR(a%(), k%)
  IF MM.ERRNO THEN PRINT k%; " "; MM.ERRMSG$
NEXT k%
' An argument that erases or shortens the array.
FOR k% = 1 TO 2
  ON ERROR SKIP : PRINT LGETSTR$(a%(), Cut%(k%), 4); "|"; LINSTR(a%(), "w", Cut%(k%))
  IF MM.ERRNO THEN PRINT k%; " "; MM.ERRMSG$
NEXT k%
FUNCTION Cut%(n%)
  IF n% = 2 THEN ERASE a%
  IF n% = 1 THEN LONGSTRING CLEAR a%() : LONGSTRING APPEND a%(), "xwxw"
  Cut% = 1
END FUNCTION
DIM j%(20)
q$ = CHR$(34)
LONGSTRING APPEND j%(), "{" + q$ + "name" + q$ + ":" + q$ + "pico" + q$ + "," + q$ + "pins" + q$ + ":[1,2,3]," + q$ + "v" + q$ + ":{" + q$ + "x" + q$ + ":7}}"
FOR k% = 0 TO 3
  PRINT JSON$(j%(), "pins[" + STR$(k%) + "]"); " "; JSON$(j%(), "name"); " "; JSON$(j%(), "v.x")
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP : PRINT JSON$(j%(), k%)
  IF MM.ERRNO THEN PRINT k%; " "; MM.ERRMSG$
NEXT k%
FOR k% = 7 TO 10
  ON ERROR SKIP : PRINT KEYDOWN(k% - 1); KEYDOWN(0)
  IF MM.ERRNO THEN PRINT k%; " "; MM.ERRMSG$
NEXT k%
FOR k% = 0 TO 2
  PRINT DATETIME$(k% * 90000); " "; EPOCH("0" + STR$(k% + 1) + "-01-2000"); " "; DAY$("0" + STR$(k% + 1) + "-01-2000")
  PRINT LEN(DATETIME$(NOW)); EPOCH(NOW) > 0; LEN(DAY$(NOW)) > 5
  ON ERROR SKIP : PRINT DATETIME$("x")
  IF MM.ERRNO THEN PRINT MM.ERRMSG$
  ON ERROR SKIP : PRINT EPOCH(k%)
  IF MM.ERRNO THEN PRINT MM.ERRMSG$
  ON ERROR SKIP : PRINT DAY$(1, 2)
  IF MM.ERRNO THEN PRINT MM.ERRMSG$
NEXT k%
