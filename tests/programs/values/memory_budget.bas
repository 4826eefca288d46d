' Past the memory budget a statement fails with "Not enough memory": eight
' large arrays are counted (their pages are never touched), then strings of
' 255 characters are kept until the budget refuses one.
DIM a1(15999999), a2(15999999), a3(15999999), a4(15999999)
DIM a5(15999999), a6(15999999), a7(15999999), a8(15999999)
PRINT "arrays made"
a$ = STRING$(255, "x")
PRINT LEN(a$)
DIM s$(1000000)
FOR i = 1 TO 1000000
  s$(i) = a$
  IF i MOD 10000 = 0 THEN PRINT i;
NEXT
