' The same EVAL texts met again and again, in the main program and in a SUB
' whose LOCAL and parameter share the texts' names: each run reads the
' variables of its own scope, a name the text meets first is made as the
' text's reading makes it (and refused under OPTION EXPLICIT), text results
' and built-ins, and the errors of texts that end in something more, divide
' by zero or hold the wrong type, met on each run.
DIM t$(5) = ("k% * 3 + 1", "LEN(s$) + k%", "UCASE$(s$) + STR$(k%)", "fresh% + k%", "k% / (k% - 2)", "k% 7")
s$ = "ab" : k% = 1
FOR pass% = 1 TO 2
  FOR j% = 0 TO 5
    ON ERROR SKIP : PRINT j%; ": "; EVAL(t$(j%))
    IF MM.ERRNO THEN PRINT j%; ": "; MM.ERRMSG$
  NEXT j%
  INC k%
  fresh% = fresh% + 10
  show 7
NEXT pass%
FOR pass% = 1 TO 2
  ON ERROR SKIP : PRINT EVAL("k% +")
  PRINT MM.ERRMSG$
  ON ERROR SKIP : PRINT EVAL("s$ * 2")
  PRINT MM.ERRMSG$
  ON ERROR SKIP : PRINT EVAL("k% : 5")
  PRINT MM.ERRMSG$
  ON ERROR SKIP : PRINT EVAL(" k%   ")
  PRINT MM.ERRMSG$
NEXT pass%
OPTION EXPLICIT
FOR pass% = 1 TO 2
  ON ERROR SKIP : PRINT EVAL("k% + later%")
  PRINT MM.ERRMSG$
  ON ERROR SKIP : PRINT EVAL("k% + fresh%")
  PRINT MM.ERRMSG$
NEXT pass%

SUB show k%
  LOCAL s$ = "local"
  PRINT EVAL(t$(0)); " "; EVAL(t$(1)); " "; EVAL(t$(2))
END SUB
