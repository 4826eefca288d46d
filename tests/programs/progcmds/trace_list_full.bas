' TRACE LIST after the ring has filled: jumps, loops on one line and
' statements sharing a line are recorded as while it filled
FOR i = 1 TO 300
NEXT i
DO : n = n + 1 : LOOP UNTIL n = 3
k = 0
again:
k = k + 1 : IF k < 3 THEN GOTO again
GOSUB there
TRACE LIST 16
END
there:
RETURN
