' One name is one variable, whatever suffix it is written with: a name
' without a suffix finds the variable, one whose suffix says another type
' is refused, naming both.
DIM q% = 4 : PRINT q; q%
DIM nbr AS INTEGER : nbr = 5.7 : PRINT nbr%; nbr
s$ = "hi" : PRINT s; s$
DIM b%(3) : b(1) = 2.6 : PRINT b%(1); b(1)
CONST k% = 3 : PRINT k; k%
FOR i% = 1 TO 3 : PRINT i; : NEXT i : PRINT
FOR j = 1 TO 2 : PRINT j!; : NEXT j! : PRINT
x = 1.5
Locals 2.6
PRINT x
Counter : Counter
' The refusals, each at its statement.
ON ERROR SKIP : nbr! = 2.5 : PRINT MM.ERRMSG$
ON ERROR SKIP : PRINT q$ : PRINT MM.ERRMSG$
ON ERROR SKIP : s% = 1 : PRINT MM.ERRMSG$
ON ERROR SKIP : s = 1 : PRINT MM.ERRMSG$
ON ERROR SKIP : b!(1) = 1 : PRINT MM.ERRMSG$
ON ERROR SKIP : PRINT b$(1) : PRINT MM.ERRMSG$
ON ERROR SKIP : REDIM b!(5) : PRINT MM.ERRMSG$
ON ERROR SKIP : SORT b$() : PRINT MM.ERRMSG$
ON ERROR SKIP : Locals b!() : PRINT MM.ERRMSG$
ON ERROR SKIP : PRINT k! : PRINT MM.ERRMSG$
ON ERROR SKIP : k = 4 : PRINT MM.ERRMSG$
ON ERROR SKIP : READ x$ : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM q! : PRINT MM.ERRMSG$
PRINT nbr; q; s$; b(1); k; x
ON ERROR SKIP : ERASE b! : PRINT MM.ERRMSG$
ERASE b : ON ERROR SKIP : PRINT b%(1) : PRINT MM.ERRMSG$
DIM b$(2) : b(2) = "two" : PRINT b$(2)
m% = 5
m! = 2.5
PRINT "not reached"
DATA 1

' A local hides the global of its name; its parameter is one variable too.
SUB Locals(n%)
  LOCAL x% = 7
  PRINT x; x%; n; n%
  n = 3.4 : PRINT n%
  ON ERROR SKIP : PRINT x! : PRINT MM.ERRMSG$
  ON ERROR SKIP : PRINT n$ : PRINT MM.ERRMSG$
END SUB

SUB Counter
  STATIC c%
  c = c + 1.2 : PRINT c%
END SUB
