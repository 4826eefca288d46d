' READ, RESTORE, ERASE, RANDOMIZE and TRACE as pieces of single-line IF
' parts, run again and again (the later runs from the forms the first kept).
DIM b%(2)
FOR i% = 1 TO 4
  IF i% MOD 2 THEN RESTORE second ELSE RESTORE
  IF i% > 0 THEN READ a$, n : PRINT a$; n;
  IF i% > 2 THEN READ a$ : PRINT a$; ELSE READ a$, a$
  IF i% > 0 THEN RANDOMIZE i% : PRINT INT(RND * 1000);
  IF i% > 0 THEN ERASE b% : DIM b%(i%) : b%(i%) = i% : PRINT b%(i%);
  IF i% = 3 THEN TRACE ON ELSE TRACE OFF
  PRINT
NEXT
TRACE OFF
IF 1 THEN RESTORE nowhere
DATA "one", 1, "two", 2
second:
DATA "three", 3, "four", 4, "five"
