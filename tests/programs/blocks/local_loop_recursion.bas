' A FOR inside a routine finds the loop variable of each entry: a LOCAL in
' a recursion, a global of the same name outside, a parameter passed by
' reference, a STATIC, and a name that is local in one call and not yet in
' another.
k% = 100
SUB walk(depth%)
  LOCAL k%
  FOR k% = 1 TO 2
    PRINT depth%; ":"; k%;
    IF depth% < 3 THEN walk(depth% + 1)
  NEXT k%
  PRINT " end"; depth%; k%
END SUB
walk(1)
PRINT "global"; k%
FUNCTION total%(n%)
  LOCAL i%
  IF n% = 0 THEN total% = 0 : EXIT FUNCTION
  FOR i% = 1 TO n%
    total% = total% + i% + total%(n% - 1)
  NEXT
END FUNCTION
PRINT total%(4)
SUB count(c%)
  FOR c% = c% TO c% + 2 : NEXT
END SUB
a% = 5 : b% = 20
count(a%) : count(b%) : count(a%)
PRINT a%; b%
SUB keep
  STATIC s%
  FOR s% = s% + 1 TO s% + 1 : NEXT
  PRINT s%;
END SUB
FOR j% = 1 TO 3 : keep : NEXT
PRINT
SUB maybe(own%)
  IF own% THEN LOCAL m%
  FOR m% = 1 TO 2 : NEXT
  PRINT m%;
END SUB
m% = 0
maybe(1) : maybe(0) : maybe(1) : maybe(0)
PRINT m%
