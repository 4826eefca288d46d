' Past the memory budget a statement fails with "Not enough memory": eight
' large arrays are counted (their pages are never touched), then 16 MB
' strings are kept until the budget refuses one.
DIM a1(15999999), a2(15999999), a3(15999999), a4(15999999)
DIM a5(15999999), a6(15999999), a7(15999999), a8(15999999)
PRINT "arrays made"
a$ = STRING$(255, "x")
FOR i = 1 TO 15: a$ = a$ + a$: NEXT
PRINT LEN(a$)
DIM s$(20)
FOR i = 1 TO 20
  s$(i) = a$
  PRINT i;
NEXT
