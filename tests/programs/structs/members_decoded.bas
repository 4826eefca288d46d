' Members of structure arrays' elements read and assigned in loops, so that
' each statement runs from its decoded form after its first run: numbers,
' strings held to their length, two dimensions, nested members, indexes
' that are elements, whole copies beside them, and the errors of the same
' statements met on each run.
TYPE inner
  a AS INTEGER
  t AS STRING LENGTH 4
END TYPE
TYPE rec
  code AS INTEGER
  price AS FLOAT
  name AS STRING LENGTH 6
  in AS inner
END TYPE
DIM r(5) AS rec, g(2, 2) AS rec, one AS rec, a%(5)
FOR i% = 0 TO 5
  r(i%).code = 10 * i% + 1
  r(i%).price = i% / 4
  r(i%).name = "it" + STR$(i%) + "xy"
  r(i%).in.a = i% * i%
  r(i%).in.t = CHR$(65 + i%) + "bc"
  a%(i%) = 5 - i%
NEXT i%
FOR i% = 0 TO 5
  PRINT r(i%).code; r(i%).price; " "; r(i%).name; r(i%).in.a; " "; r(i%).in.t; r(a%(i%)).code + r(i%).code * 2
NEXT i%
' swaps field by field, and an index that is another array's element
FOR i% = 0 TO 4
  t% = r(i%).code : r(i%).code = r(i% + 1).code : r(i% + 1).code = t%
  s$ = r(i%).name : r(i%).name = r(i% + 1).name : r(i% + 1).name = s$
  r(a%(i%)).price = r(a%(i%)).price + 1
  IF r(i%).code > r(i% + 1).code THEN PRINT "down"; ELSE PRINT "up";
NEXT i%
PRINT
FOR i% = 0 TO 5 : PRINT r(i%).code; " "; r(i%).name; r(i%).price : NEXT i%
' two dimensions
FOR i% = 0 TO 2 : FOR j% = 0 TO 2
  g(i%, j%).code = i% * 3 + j%
  g(i%, j%).name = LEFT$(r(i% + j%).name, 3) + STR$(g(i%, j%).code)
NEXT j%, i%
FOR i% = 0 TO 2 : PRINT g(i%, 2 - i%).code; " "; g(i%, i%).name; : NEXT i% : PRINT
' whole copies in the same program: an element, a plain structure, a
' nested member
FOR i% = 1 TO 2
  r(0) = r(i%)
  one = r(0)
  PRINT r(0).code; " "; one.name; one.in.a
  r(i%).in = r(5).in
  PRINT r(i%).in.a; " "; r(i%).in.t
NEXT i%
' plain and element targets beside the structures
FOR i% = 1 TO 3
  x = r(i%).price * 2 : a%(i%) = r(i%).code MOD 7 : one.code = a%(i%) + x
  PRINT x; a%(i%); one.code
NEXT i%
' errors, each statement met twice
FOR k% = 1 TO 2
  ON ERROR SKIP : r(6).code = 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP : PRINT r(-1).code
  PRINT MM.ERRMSG$
  ON ERROR SKIP : r(1).nope = 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = r(1).nope + 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP : one(1).code = 2
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = one(1).code
  PRINT MM.ERRMSG$
  ON ERROR SKIP : r(1, 1).code = 3
  PRINT MM.ERRMSG$
  ON ERROR SKIP : r(1).code = "text"
  PRINT MM.ERRMSG$
  ON ERROR SKIP : r("a").code = 3
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = r(1).code + r(1).name
  PRINT MM.ERRMSG$
  ON ERROR SKIP : r(1).name = "far too long a name"
  PRINT MM.ERRMSG$; " "; r(1).name
  ON ERROR SKIP : x = nodim(1).code
  PRINT MM.ERRMSG$
  ON ERROR SKIP : nodim(1).code = 4
  PRINT MM.ERRMSG$
NEXT k%
' the same statements where a routine's plain array hides the structure
' array's name, and where it does not
both 0 : both 1 : both 0

SUB both(hidden%)
  IF hidden% THEN LOCAL r(3)
  ON ERROR SKIP : x = r(1).code + 1
  PRINT x; " "; MM.ERRMSG$
  ON ERROR SKIP : r(1).code = 2
  PRINT MM.ERRMSG$
END SUB
