' EVAL( ) in conditions and assignments met again in loops: its text from
' a variable, an element or a sum, a text that calls the program's
' FUNCTION (which changes a variable), EVAL inside EVAL, a number where a
' text is expected, and a text that does not read as an expression, each
' error met on each run.
DIM e$(2) = ("1 + 2", "n% * 3", "twice(n%)")
n% = 0 : hits% = 0
FOR i% = 0 TO 5
  n% = i%
  IF EVAL(e$(i% MOD 3)) > 4 THEN PRINT "big";
  v = EVAL("n% + " + STR$(i%)) : w = EVAL("EVAL(e$(1)) + 1")
  PRINT v; w; EVAL(e$(2)); hits%
NEXT i%
FOR i% = 1 TO 2
  ON ERROR SKIP : x = EVAL(5)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = EVAL("1 +")
  PRINT MM.ERRMSG$
  ON ERROR SKIP : IF EVAL("nosuch(1)") THEN PRINT "no"
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = EVAL("2" 3)
  PRINT MM.ERRMSG$
NEXT i%

FUNCTION twice(k%)
  INC hits%
  twice = 2 * k%
END FUNCTION
