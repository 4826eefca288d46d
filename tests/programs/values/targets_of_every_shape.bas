' Assignment and INC targets of every shape, each met in a loop so that it
' runs again from what its first run decoded: indexes that are sums,
' elements of other arrays and FUNCTION calls, and values that run a
' FUNCTION which makes the target's array again.
DIM h%(3), v%(7), m(2, 2), c$(2)
FOR i% = 0 TO 7 : v%(i%) = i% MOD 3 : NEXT i%
FOR i% = 0 TO 7
  h%(v%(i%)) = h%(v%(i%)) + 1
  h%(v%(i%) + 1) = h%(v%(7 - i%)) * 2 + h%(v%(i%) + 1)
  INC h%(3 - v%(i%)), v%(i%)
NEXT i%
PRINT h%(0); h%(1); h%(2); h%(3)
FOR i% = 0 TO 2
  FOR j% = 0 TO 2
    m(i%, (j% + i%) MOD 3) = i% * 10 + j%
  NEXT j%
  c$(2 - i%) = c$(2 - i%) + STR$(i%) + ":"
  INC c$(i%), "x"
NEXT i%
PRINT m(0, 0); m(1, 0); m(2, 2); " "; c$(0); c$(1); c$(2)
' An index that calls a FUNCTION making the array again: the element is the
' new array's, each time.
DIM w%(5)
FOR k% = 1 TO 3
  w%(remake%(k%)) = k% * 11
  PRINT w%(k%);
NEXT k%
PRINT
' INC of a plain integer, a float, by a float, past the largest integer.
n% = 9223372036854775806
FOR k% = 1 TO 2
  ON ERROR SKIP
  INC n%
  PRINT n%; " "; MM.ERRMSG$
NEXT k%
f = 1.5 : p% = 1
FOR k% = 1 TO 3
  INC f : INC p%, 0.5 : INC f, -0.25
NEXT k%
PRINT f; p%
' Values that run a FUNCTION: the target (an element kept by its key) is
' found again after it.
DIM r%(4)
FOR k% = 1 TO 2
  r%(k% + 1) = bump%(k%) + r%(k% + 1)
  INC r%(k%), bump%(k%)
NEXT k%
PRINT r%(1); r%(2); r%(3); calls%
' Errors raised where the text raises them, each run.
FOR k% = 1 TO 2
  ON ERROR SKIP
  h%(v%(k%) + 9) = 1
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  h%("1") = 1
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  INC c$(1)
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  nothere%(k%) = 2
  PRINT MM.ERRMSG$
NEXT k%
FUNCTION remake%(k%)
  ERASE w%
  DIM w%(k% + 1)
  remake% = k%
END FUNCTION
FUNCTION bump%(k%)
  calls% = calls% + 1
  bump% = k% * 100
END FUNCTION
