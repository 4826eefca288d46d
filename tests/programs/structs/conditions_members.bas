' Conditions that read members of structure arrays' elements, in block IF,
' ELSEIF, DO WHILE/UNTIL, LOOP WHILE/UNTIL and WHILE, each run many times:
' found as they stand, hidden by a routine's plain array of the same name,
' across ERASE and DIM again, and their errors met twice.
TYPE item
  qty AS INTEGER
  price AS FLOAT
  name AS STRING LENGTH 5
END TYPE
DIM r(5) AS item
FOR i% = 0 TO 5
  r(i%).qty = (i% * 7) MOD 4 + 1
  r(i%).price = 2.5 - i% / 3
  r(i%).name = "n" + STR$(i%)
NEXT i%
' a selection sort on qty * price, block IF with members on both sides
FOR i% = 0 TO 4
  a% = i%
  FOR j% = i% + 1 TO 5
    IF r(a%).qty * r(a%).price <= r(j%).qty * r(j%).price THEN
      a% = j%
    END IF
  NEXT j%
  IF a% <> i% THEN
    t% = r(a%).qty : r(a%).qty = r(i%).qty : r(i%).qty = t%
    f = r(a%).price : r(a%).price = r(i%).price : r(i%).price = f
    s$ = r(a%).name : r(a%).name = r(i%).name : r(i%).name = s$
  END IF
NEXT i%
FOR i% = 0 TO 5 : PRINT r(i%).name; r(i%).qty * r(i%).price; " "; : NEXT i% : PRINT
' ELSEIF chains and single-line IFs, one inside another's part
FOR i% = 0 TO 5
  IF r(i%).qty = 1 THEN
    PRINT "one";
  ELSEIF r(i%).qty * 2 = 4 THEN
    PRINT "two";
  ELSEIF r(i%).name = "n3" THEN
    PRINT "three";
  ELSE
    PRINT "other";
  END IF
  IF r(i%).price > 1 THEN PRINT "+"; ELSE PRINT "-";
  IF i% > 0 THEN IF r(i% - 1).qty < r(i%).qty THEN PRINT "<"; ELSE PRINT ">";
NEXT i%
PRINT
' loop conditions, each run on several passes
FOR k% = 0 TO 1
  i% = k%
  DO WHILE r(i%).qty < 4 + k% AND i% < 5
    i% = i% + 1
  LOOP
  PRINT "do while"; i%;
  i% = 5
  DO UNTIL r(i%).price > 2 - k%
    i% = i% - 1
  LOOP
  PRINT " do until"; i%;
  i% = 0
  DO
    i% = i% + 1
  LOOP WHILE r(i%).name <> "n" + STR$(4 - k%)
  PRINT " loop while"; i%;
  i% = 0
  DO
    i% = i% + 1
  LOOP UNTIL r(i%).qty + r(i% - 1).qty > 5 - k% OR i% = 5
  PRINT " loop until"; i%;
  i% = 0
  WHILE r(i%).price * r(i%).qty > 2 - k% AND i% < 5
    i% = i% + 1
  WEND
  PRINT " while"; i%
NEXT k%
' the same conditions in a routine, with and without a plain array of the
' name hiding the structure array
FOR k% = 1 TO 2
  look 0 : look 1
NEXT k%
' across ERASE and DIM again: a plain array of the name, then a structure
' array with other bounds
FOR pass% = 1 TO 3
  ERASE r
  IF pass% = 2 THEN DIM r(3) ELSE DIM r(pass% + 1) AS item
  FOR i% = 0 TO 3
    ON ERROR SKIP : r(i%).qty = i% + pass%
  NEXT i%
  FOR i% = 0 TO 3
    ON ERROR SKIP
    IF r(i%).qty > 2 THEN
      PRINT "big";
    ELSEIF r(i%).qty >= 0 THEN
      PRINT "small";
    END IF
    IF MM.ERRNO THEN PRINT "("; MM.ERRMSG$; ")";
  NEXT i%
  PRINT
NEXT pass%
' errors, each met twice
ERASE r
DIM r(2) AS item
FOR k% = 1 TO 2
  ON ERROR SKIP : IF r(3).qty > 0 THEN PRINT "no"
  PRINT MM.ERRMSG$
  ON ERROR SKIP : IF r(1).nope > 0 THEN PRINT "no"
  PRINT MM.ERRMSG$
  ON ERROR SKIP : IF r(1).name > 0 THEN PRINT "no"
  PRINT MM.ERRMSG$
  ON ERROR SKIP : IF r(-1).qty THEN PRINT "no"
  PRINT MM.ERRMSG$
  n% = 0
  DO
    n% = n% + 1
    ON ERROR SKIP
  LOOP UNTIL r(n% + 2).qty > 0
  PRINT n%; " "; MM.ERRMSG$
  n% = 0
  DO
    n% = n% + 1
    ON ERROR SKIP
  LOOP WHILE r(1).price$ = ""
  PRINT n%; " "; MM.ERRMSG$
NEXT k%

SUB look(hidden%)
  IF hidden% THEN LOCAL r(3)
  ON ERROR SKIP
  IF r(1).qty > 1 THEN
    PRINT "more";
  ELSE
    PRINT "less";
  END IF
  PRINT " "; MM.ERRMSG$
  ON ERROR SKIP 2
  IF hidden% > 5 THEN
    PRINT "no";
  ELSEIF r(2).qty > 0 THEN
    PRINT "yes";
  ELSE
    PRINT "else";
  END IF
  PRINT " "; MM.ERRMSG$
  n% = 0
  DO
    n% = n% + 1
    ON ERROR SKIP
  LOOP UNTIL r(n%).qty > 2 OR n% > 3
  PRINT n%; " "; MM.ERRMSG$
END SUB
