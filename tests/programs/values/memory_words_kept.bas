' POKE, MEMORY SET and MEMORY COPY run twice at each place: the second run
' from what the first one kept, with the same results and refusals.
DIM b%(7), c%(7)
a% = 0
FUNCTION twice(x)
  twice = 2 * x
END FUNCTION
FOR pass% = 1 TO 2
  PRINT "pass"; pass%
  base% = PEEK(VARADDR b%())
  POKE BYTE base%, 65 + pass%
  POKE SHORT base% + 8, &H1234
  POKE WORD base% + 16 , -2
  POKE INTEGER base% + 24, 2.5
  POKE FLOAT base% + 32, 1.5
  POKE BYTE base% + twice(20), twice(pass%)
  PRINT b%(0); b%(1); b%(2); b%(3); PEEK(FLOAT base% + 32); b%(5)
  MEMORY SET base% + 48, 7, 16
  MEMORY SET INTEGER base% + 48, pass%, 2
  MEMORY SET short base% + 56, 3, 2, 2
  PRINT b%(6); HEX$(b%(7))
  MEMORY COPY base%, PEEK(VARADDR c%()), 8
  MEMORY COPY INTEGER base% + 48, PEEK(VARADDR c%()) + 8, 2, 1, 2
  PRINT c%(0); c%(1); c%(2); c%(3)
  POKE VAR a%, 1, pass%
  PRINT a%
  ON ERROR SKIP
  POKE BYTE base% 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  POKE INTEGER base%, "x"
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  POKE WORD base%, 1, 2
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  POKE LONG base%, 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  POKE SHORT base% + 1, 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  MEMORY SET WORD base% + 2, 1, 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  MEMORY SET base%, 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  MEMORY SET base%, "a", 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  MEMORY SET byte%, 0, -1
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  MEMORY COPY base%, base% + 8
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  MEMORY COPY base%, base% + 8, 1, 1, 1 x
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  MEMORY FILL base%
  PRINT MM.ERRMSG$
NEXT pass%
