' Elements read inside expressions: plain indexes, sums, rounding, two
' dimensions, an index that calls a FUNCTION, and each error at its line.
DIM a(5), b%(2, 3), s$(3)
FOR k = 0 TO 5 : a(k) = k * 1.5 : NEXT k
FOR k = 0 TO 2 : FOR m = 0 TO 3 : b%(k, m) = k * 10 + m : NEXT m : NEXT k
s$(2) = "two"
i = 2 : j% = 3
PRINT a(i) + a(i + 1) * 2; a(2.5); a(-0.4); b%(i, j%) - b%(1, 1); s$(i) + s$(1) + "!"
PRINT a(twice(1)) + b%(twice(1) - 1, twice(1))
ON ERROR SKIP
PRINT a(6)
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT b%(1)
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT a("x")
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT nosuch(1) + 1
PRINT MM.ERRMSG$
ERASE a
DIM a(1)
a(1) = 9
PRINT a(i - 1) + 1
FUNCTION twice(x)
  twice = x * 2
END FUNCTION
