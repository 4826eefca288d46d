' MATH PID channels with their callback, and sensor fusion steps.
OPTION BASE 0
DIM p!(13), q(20), small(12)
p!(0) = 1: p!(4) = -10: p!(5) = 10: p!(6) = -10: p!(7) = 10: p!(8) = 0.1
MATH PID INIT 1, p!(), Tick
PRINT MATH(PID 1, 5, 2); p!(13); p!(10)
' the callback runs about every 100 ms while the program waits
count = 0
MATH PID START 1
PAUSE 1000
MATH PID STOP 1
PRINT count >= 5 AND count <= 11
Try "PRINT MATH(PID 1, 5, 2)"
Try "MATH PID START 1"
Try "MATH PID INIT 9, p!(), Tick"
Try "MATH PID INIT 1, small(), Tick"
Try "MATH PID INIT 1, q(), NotThere"
Try "MATH PID INIT 1, q(), Twice"
Try "MATH PID INIT 1, q() Tick"
Try "MATH PID RESTART 1"
Try "PRINT MATH(PID 1, 2)"
MATH PID INIT 2, q(), Tick
Try "MATH PID START 2"
InSub
MATH SENSORFUSION MADGWICK 0, 0, 1, 0, 0, 0, pitch, roll, yaw
PRINT pitch; roll; yaw
MATH SENSORFUSION MAHONY 0, 0, 1, 0, 0, 0, pitch, roll, yaw, 1, 0.5
PRINT pitch; roll; yaw
MATH SENSORFUSION MADGWICK 0, 0, 1, 0, 0, 0, 0, 0, 0, pitch, roll, yaw, 0.1
PRINT pitch; roll; yaw
MATH SENSORFUSION MAHONY 0, 0, 1, 0, 0, 0, 1, 0, 0, pitch, roll, yaw, 2, 0.1
PRINT pitch; roll; yaw
Try "MATH SENSORFUSION MADGWICK 0, 0, 1, 0, 0, 0, pitch, roll"
Try "MATH SENSORFUSION MADGWICK 0, 0, 1, 0, 0, 0, pitch, roll, yaw, 1, 2"
Try "MATH SENSORFUSION KALMAN 0, 0, 1, 0, 0, 0, pitch, roll, yaw"
Try "MATH SENSORFUSION MAHONY 0, 0, 1, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9"

SUB Tick
  count = count + 1
END SUB

FUNCTION Twice(x)
  Twice = 2 * x
END FUNCTION

SUB InSub
  LOCAL lp(13)
  ON ERROR SKIP
  MATH PID INIT 3, lp(), Tick
  PRINT MM.ERRMSG$
END SUB

SUB Try(c$)
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
END SUB
