' The same element text reached under different names, scopes and arrays
DIM a(5), b(5), m(2, 2)
FOR k = 0 TO 5 : a(k) = k * 10 : b(k) = k * 100 : NEXT
FOR r = 0 TO 2 : FOR c = 0 TO 2 : m(r, c) = r * 3 + c : NEXT : NEXT
i = 2
SUB ShowA
  PRINT "a(i)="; a(i)
END SUB
SUB ShowLocal
  LOCAL i = 4
  PRINT "local i: a(i)="; a(i)
END SUB
SUB ShowShadow
  LOCAL a(5)
  a(2) = -1
  PRINT "local a: a(i)="; a(i)
END SUB
SUB ShowParam(arr(), i)
  PRINT "param: arr(i)="; arr(i)
END SUB
FUNCTION Pick(i)
  Pick = a(i)
END FUNCTION
FOR pass = 1 TO 2
  ShowA : ShowLocal : ShowA : ShowShadow : ShowA
  ShowParam a(), 1 : ShowParam b(), 1 : ShowParam a(), 3
  PRINT Pick(1); Pick(5); m(pass, 1); m(1, pass)
  i = 3
NEXT pass
ERASE a
DIM a(5)
a(3) = 7
ShowA
q$ = "x"
FOR n = 1 TO 3 : PRINT a( 3 ); a(n); : NEXT : PRINT
ERASE a, b, m
OPTION BASE 1
DIM b(2)
b(1) = 11 : b(2) = 22
FOR n = 1 TO 2 : PRINT b(n); : NEXT : PRINT
PRINT b(n)
