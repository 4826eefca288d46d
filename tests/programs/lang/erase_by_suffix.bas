' ERASE with a suffix erases what has that type: a float s and a string
' array s$() are two variables, and erasing one keeps the other.
s = 2.5
DIM s$(2)
s$(1) = "kept"
ERASE s$
PRINT s
DIM s$(1)
PRINT "["; s$(1); "]"
' A bare name erases every variable of that name.
DIM t(3)
t(1) = 7
ERASE t
DIM t%(2)
PRINT t%(0)
' A suffix of another type than the only variable of the name is a clash.
DIM n(3)
ON ERROR SKIP
ERASE n%
PRINT MM.ERRMSG$
ERASE n
ERASE n
