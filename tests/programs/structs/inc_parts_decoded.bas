' INC and the part assignments MID$( ) =, BYTE( ) = and BIT( ) = in a
' program with TYPEs, each met again in loops so that it runs from its
' decoded form: plain variables and elements beside the structures,
' members of a plain structure and of structure arrays' elements (nested
' too), a routine's LOCAL array hiding a structure array's name, and the
' errors of the same statements met on each run.
TYPE inner
  n AS INTEGER
  t AS STRING LENGTH 6
END TYPE
TYPE rec
  qty AS INTEGER
  price AS FLOAT
  name AS STRING LENGTH 8
  in AS inner
END TYPE
DIM r(4) AS rec, one AS rec, a%(4), s$(4)
FOR i% = 0 TO 4
  r(i%).name = "item" + STR$(i%)
  r(i%).in.t = "abcdef"
  s$(i%) = "......"
NEXT i%
x% = 0 : f = 0.5 : w$ = "hello"
FOR i% = 0 TO 4
  INC x%
  INC f, i% / 2
  INC w$, CHR$(65 + i%)
  INC a%(i%), i% * 3
  INC a%(4 - i%)
  INC one.qty, 2
  INC one.name, STR$(i%)
  INC r(i%).qty, 10 + i%
  INC r(i%).qty
  INC r(4 - i%).price, 0.25
  INC r(i%).in.n, i%
  INC r(i%).name, "x"
  MID$(w$, 2, 1) = CHR$(97 + i%)
  MID$(s$(i%), i% + 1) = "ZZ"
  BYTE(s$(4 - i%), 1) = 48 + i%
  BIT(x%, 8 + i%) = 1
  MID$(one.name, 1, 2) = "AB"
  MID$(r(i%).name, 2) = "_"
  BYTE(r(i%).in.t, i% + 1) = 90 - i%
  BIT(r(i%).in.n, 4) = i% AND 1
  PRINT x%; f; " "; w$; a%(i%); one.qty; " "; one.name
NEXT i%
FOR i% = 0 TO 4
  PRINT a%(i%); " "; s$(i%); r(i%).qty; r(i%).price; " "; r(i%).name; r(i%).in.n; " "; r(i%).in.t
NEXT i%
' errors, each statement met twice
FOR k% = 1 TO 2
  ON ERROR SKIP : INC r(5).qty
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC r(1).nope
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC r(1).name
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC r(1).qty, "a"
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC one
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC r(1)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC r(1).in
  PRINT MM.ERRMSG$
  ON ERROR SKIP : MID$(r(1).name, 20) = "x"
  PRINT MM.ERRMSG$
  ON ERROR SKIP : MID$(r(1).qty, 1) = "x"
  PRINT MM.ERRMSG$
  ON ERROR SKIP : BYTE(r(1).in.t, 0) = 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP : BIT(r(1).name, 1) = 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP : BIT(x%, 64) = 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP : MID$(one, 1) = "x"
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC nodim(1).qty
  PRINT MM.ERRMSG$
NEXT k%
PRINT x%; " "; r(1).name; r(1).qty; " "; one.name
' a routine's plain array hiding the structure array's name, and not
both 0 : both 1 : both 0

SUB both(hidden%)
  IF hidden% THEN LOCAL r(3)
  ON ERROR SKIP : INC r(1).qty, 5
  PRINT r(1).qty; " "; MM.ERRMSG$
  ON ERROR SKIP : MID$(r(1).name, 1) = "Q"
  PRINT MM.ERRMSG$
END SUB
