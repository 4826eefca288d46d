' LONGSTRING LOAD and REPLACE, and APPEND of a text that calls a FUNCTION,
' each run more than once, with the refusals the program sees in the order
' they come.
DIM a%(8), b%(2), t$(2)
t$(1) = "hello world" : t$(2) = "HELLO"
FOR k% = 1 TO 2
  LONGSTRING LOAD a%(), 5 + k%, t$(k%) + "!"
  LONGSTRING PRINT a%()
  LONGSTRING REPLACE a%(), "J" + STR$(k%), k%
  LONGSTRING PRINT a%()
  LONGSTRING REPLACE a%(), up$(t$(k%)), LLEN(a%()) + 1
  LONGSTRING APPEND a%(), up$("<" + t$(k%))
  LONGSTRING APPEND a%(), MID$(up$(t$(k%)), 2, 3) + ">"
  LONGSTRING PRINT a%()
  LONGSTRING LOAD a%(), -1, "x"
  PRINT LLEN(a%())
  LONGSTRING LOAD a%(), calls%(k%), "abcdef"
  LONGSTRING PRINT a%()
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP
  LONGSTRING REPLACE a%(), "z", 0
  PRINT "start 0: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING REPLACE a%(), "z", 9 + k%
  PRINT "past the end: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING REPLACE a%(), k%, 1
  PRINT "number text: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING LOAD a%(), "3", "abc"
  PRINT "text count: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING LOAD b%(), 30, STRING$(30, "q")
  PRINT "too long: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING LOAD a%(), 3 "abc"
  PRINT "no comma: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING REPLACE a%(), "abc", 1 junk
  PRINT "after: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING APPEND a%(), up$(k%)
  PRINT "FUNCTION refuses: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING APPEND a%(), gone$()
  PRINT "array erased: "; MM.ERRMSG$
  DIM a%(8)
  ON ERROR SKIP
  LONGSTRING LOAD nothing%(), 1, "a"
  PRINT "no array: "; MM.ERRMSG$
NEXT k%
EXECUTE "LONGSTRING LOAD b%(), 4, " + CHR$(34) + "exec" + CHR$(34)
EXECUTE "LONGSTRING REPLACE b%(), " + CHR$(34) + "EX" + CHR$(34) + ", 1"
LONGSTRING PRINT b%()
IF LLEN(b%()) = 4 THEN LONGSTRING REPLACE b%(), "ab", 3 : LONGSTRING LOAD a%(), 2, "xyz"
LONGSTRING PRINT b%() : LONGSTRING PRINT a%()

FUNCTION up$(s$)
  up$ = UCASE$(s$)
END FUNCTION

FUNCTION calls%(k%)
  STATIC n%
  n% = n% + k%
  calls% = n%
END FUNCTION

FUNCTION gone$()
  ERASE a%
  gone$ = "x"
END FUNCTION
