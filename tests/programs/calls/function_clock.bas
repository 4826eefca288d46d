' The clock runs while a FUNCTION runs, as it does in a SUB: the same work
' takes the same time, and interrupts fire between a FUNCTION's statements.
FUNCTION Spin(n)
  LOCAL i, t = TIMER
  FOR i = 1 TO n
  NEXT
  Spin = TIMER - t
END FUNCTION
SUB SpinSub(n, took)
  LOCAL i, t = TIMER
  FOR i = 1 TO n
  NEXT
  took = TIMER - t
END SUB
SpinSub 100000, took
PRINT "function"; Spin(100000); " ms, sub"; took; " ms"
' a busy wait on a SETTICK's count
SETTICK 10, Tick
FUNCTION WaitTicks(n)
  DO WHILE ticks < n : LOOP
  WaitTicks = ticks
END FUNCTION
PRINT "ticks"; WaitTicks(3)
' a PAUSE inside a FUNCTION: the ticks come during it and it lasts its time
FUNCTION Nap(ms)
  LOCAL t = TIMER
  ticks = 0
  PAUSE ms
  Nap = TIMER - t
END FUNCTION
PRINT "nap"; Nap(55); " ms,"; ticks; " ticks"
SETTICK 0, Tick
' a label as the routine, and a FUNCTION called from a FUNCTION
SETTICK 5, Marks
FUNCTION Inner()
  DO WHILE marks < 2 : LOOP
  Inner = marks
END FUNCTION
FUNCTION Outer()
  Outer = Inner() * 10
END FUNCTION
PRINT "label"; Outer()
SETTICK 0, Marks
' no interrupt inside an interrupt's routine, also not in a FUNCTION it calls
SETTICK 5, Slow
DO WHILE slows < 2 : LOOP
SETTICK 0, Slow
PRINT "calls seen inside the routine"; seen
END
SUB Tick
  ticks = ticks + 1
END SUB
Marks:
  marks = marks + 1
IRETURN
FUNCTION Busy()
  LOCAL t = TIMER
  DO WHILE TIMER - t < 20 : LOOP
  Busy = slows
END FUNCTION
SUB Slow
  slows = slows + 1
  IF slows = 1 THEN seen = Busy()
END SUB
