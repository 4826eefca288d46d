' An array argument must have its parameter's type, as a scalar must be of
' its kind: an integer, float or string array is refused by a parameter of
' another type (by its suffix, AS, or OPTION DEFAULT), named at the call.
DIM i%(2), f(2), s$(2)
i%(1) = 3 : f(1) = 1.5 : s$(1) = "x"
Ints i%() : Floats f() : Strs s$() : Typed i%()
PRINT Total(i%())
ON ERROR SKIP : Ints f() : PRINT MM.ERRMSG$
ON ERROR SKIP : Ints s$() : PRINT MM.ERRMSG$
ON ERROR SKIP : Floats i%() : PRINT MM.ERRMSG$
ON ERROR SKIP : Floats s$() : PRINT MM.ERRMSG$
ON ERROR SKIP : Strs f() : PRINT MM.ERRMSG$
ON ERROR SKIP : Typed f() : PRINT MM.ERRMSG$
ON ERROR SKIP : PRINT Total(f()) : PRINT MM.ERRMSG$
ON ERROR SKIP : Two i%(), i%() : PRINT MM.ERRMSG$
PRINT i%(1); f(1); s$(1)
OPTION DEFAULT INTEGER
Plain i%()
Ints f()

SUB Ints(b%())
  PRINT b%(1)
END SUB
SUB Floats(b())
  PRINT b(1)
END SUB
SUB Strs(b$())
  PRINT b$(1)
END SUB
SUB Typed(b() AS INTEGER)
  PRINT b(1)
END SUB
SUB Two(a%(), b())
  PRINT "not reached"
END SUB
SUB Plain(b())
  PRINT b(1)
END SUB
FUNCTION Total(b%())
  Total = b%(0) + b%(1) + b%(2)
END FUNCTION
