' Routines taking turns at one level come back to their own records: what
' each found before is still its own, while globals made, erased or hidden
' in between are found as they are now.
DIM g%(2)
FOR pass = 1 TO 3
  PRINT pass; a(pass); b(pass); a(pass + 1); c$(pass); b(0)
  IF pass = 1 THEN made = 40
  IF pass = 2 THEN ERASE made
NEXT pass
' The same routine at two levels: each level keeps its own frame.
PRINT outer(3); a(7); outer(1)
' A label the two routines reach by GOSUB reads each one's own LOCAL.
FOR pass = 1 TO 2
  PRINT "turn"; pass; viaone(pass); viatwo(pass); viaone(pass + 5)
NEXT pass
END

peek:
seen = w * 100
RETURN

FUNCTION a(n)
  LOCAL w = n * 2
  a = w + made
END FUNCTION
FUNCTION b(n)
  LOCAL w = n + 1
  STATIC calls
  calls = calls + 1
  g%(1) = g%(1) + w
  b = w * 10 + calls + g%(1)
END FUNCTION
FUNCTION c$(n)
  LOCAL made = -n
  c$ = STR$(made) + STR$(a(n))
END FUNCTION
FUNCTION outer(n)
  outer = a(n) + b(n) + a(n + 1)
END FUNCTION
FUNCTION viaone(n)
  LOCAL w = n
  GOSUB peek
  viaone = seen
END FUNCTION
FUNCTION viatwo(n)
  LOCAL w = -n
  GOSUB peek
  viatwo = seen
END FUNCTION
