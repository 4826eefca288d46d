' SORT moves each value once along the cycles of its order: a rotation (one
' long cycle), swapped pairs, values already in place, a part of the array
' with its index, strings with unwritten elements, and reverse orders.
DIM a%(9), s$(7), f(5), idx(9)
FOR i = 0 TO 9 : a%(i) = (i + 3) MOD 10 : NEXT
SORT a%()
FOR i = 0 TO 9 : PRINT a%(i); : NEXT : PRINT
DATA 2, 1, 4, 3, 5, 9, 8, 7, 6, 0
FOR i = 0 TO 9 : READ a%(i) : NEXT
SORT a%(), idx(), 0, 2, 6
FOR i = 0 TO 9 : PRINT a%(i); : NEXT : PRINT
FOR i = 2 TO 7 : PRINT idx(i); : NEXT : PRINT
s$(1) = "pear" : s$(3) = "Apple" : s$(4) = "fig" : s$(6) = "apple"
SORT s$(), , 2
FOR i = 0 TO 7 : PRINT "["; s$(i); "]"; : NEXT : PRINT
SORT s$(), , 5
FOR i = 0 TO 7 : PRINT "["; s$(i); "]"; : NEXT : PRINT
f(0) = 1.5 : f(1) = -2 : f(3) = 7 : f(5) = -2
SORT f(), idx(), 1
FOR i = 0 TO 5 : PRINT f(i); idx(i); "|"; : NEXT : PRINT
