' high score table
OPTION BASE 0
DIM names$(4), score(4), idx(4)
FOR i = 0 TO 4
  READ names$(i), score(i)
NEXT
DATA "Ann", 30, "bob", 10, "Cid", 20, "dee", 20, "", 5
SORT score(), idx()
FOR i = 0 TO 4
  PRINT score(i); " "; names$(idx(i))
NEXT
SORT score(), , 1
PRINT score(0); score(1); score(4)
SORT names$()
FOR i = 0 TO 4 : PRINT "["; names$(i); "]"; : NEXT : PRINT
SORT names$(), , 6
FOR i = 0 TO 4 : PRINT "["; names$(i); "]"; : NEXT : PRINT
DIM v(5) = (1, 2, 3, 4, 5, 6)
SORT v(), , 1, 2, 3
FOR i = 0 TO 5 : PRINT v(i); : NEXT : PRINT
SORT v(), , , 0, 1
PRINT BOUND(v()), BOUND(v(), 1)
DIM m(2, 3)
m(1, 2) = 5
PRINT m(1, 2) + m(2, 3)
REDIM PRESERVE v(2)
PRINT v(0); v(2)
SORT v(), , 0, 1, 5
