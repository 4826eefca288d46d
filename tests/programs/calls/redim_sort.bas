' REDIM keeps or clears elements; SORT orders values, flags and index arrays.
DIM A(10)
FOR I = 0 TO 10 : A(I) = I * I : NEXT I
REDIM PRESERVE A(5)
PRINT A(0); A(5)
REDIM A(3)
PRINT A(2)
DIM V(4), IDX(4)
V(0) = 30 : V(1) = 10 : V(2) = 20 : V(3) = 10 : V(4) = 5
SORT V(), IDX()
FOR I = 0 TO 4 : PRINT V(I); IDX(I); "," ; : NEXT I
PRINT
SORT V(), , 1
FOR I = 0 TO 4 : PRINT V(I); : NEXT I
PRINT
DIM N$(3)
N$(0) = "pear" : N$(1) = "" : N$(2) = "Apple" : N$(3) = "banana"
SORT N$(), , 6
FOR I = 0 TO 3 : PRINT "[" + N$(I) + "]"; : NEXT I
PRINT
SORT N$()
FOR I = 0 TO 3 : PRINT "[" + N$(I) + "]"; : NEXT I
PRINT
