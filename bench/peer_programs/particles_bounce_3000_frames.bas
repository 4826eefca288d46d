' The arithmetic of a small game: 40 balls in integer arrays move under
' gravity, bounce off the walls and a moving paddle, and every pair is
' checked for a collision each frame; colliding balls swap their velocities.
n% = 40
DIM x%(n% - 1), y%(n% - 1), vx%(n% - 1), vy%(n% - 1)
FOR i% = 0 TO n% - 1
  x%(i%) = (i% * 7919) MOD 3000 : y%(i%) = (i% * 104729) MOD 2000
  vx%(i%) = (i% MOD 7) - 3 : vy%(i%) = (i% MOD 5) - 2
NEXT i%
hits% = 0 : bounces% = 0 : paddle% = 1500
FOR f% = 1 TO 3000
  paddle% = paddle% + 17 : IF paddle% > 2800 THEN paddle% = 200
  FOR i% = 0 TO n% - 1
    vy%(i%) = vy%(i%) + 1
    x%(i%) = x%(i%) + vx%(i%) : y%(i%) = y%(i%) + vy%(i%)
    IF x%(i%) < 0 THEN x%(i%) = -x%(i%) : vx%(i%) = -vx%(i%)
    IF x%(i%) > 3000 THEN x%(i%) = 6000 - x%(i%) : vx%(i%) = -vx%(i%)
    IF y%(i%) > 2000 THEN
      y%(i%) = 4000 - y%(i%) : vy%(i%) = -vy%(i%) * 9 \ 10
      IF ABS(x%(i%) - paddle%) < 150 THEN bounces% = bounces% + 1 : vy%(i%) = vy%(i%) - 4
    ENDIF
  NEXT i%
  FOR i% = 0 TO n% - 2
    xi% = x%(i%) : yi% = y%(i%)
    FOR j% = i% + 1 TO n% - 1
      IF ABS(xi% - x%(j%)) < 40 THEN
        IF ABS(yi% - y%(j%)) < 40 THEN
          hits% = hits% + 1
          t% = vx%(i%) : vx%(i%) = vx%(j%) : vx%(j%) = t%
          t% = vy%(i%) : vy%(i%) = vy%(j%) : vy%(j%) = t%
        ENDIF
      ENDIF
    NEXT j%
  NEXT i%
NEXT f%
s% = hits% * 7 + bounces%
FOR i% = 0 TO n% - 1 : s% = (s% * 31 + x%(i%) + y%(i%) * 3) MOD 1000003 : NEXT i%
PRINT s%
