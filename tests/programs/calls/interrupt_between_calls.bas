' An interrupt SUB entered between the calls of a loop, itself calling the
' SUB the loop calls: each call binds its own caller's variable.
SETTICK 2, tick
t = 0 : u = 0 : n = 0
DO
  add t, 1
  n = n + 1
LOOP UNTIL u >= 5
SETTICK 0, tick
PRINT "t is the loop's count:"; t = n; "  ticks counted:"; u >= 5
add t, 0.5
PRINT "t"; t - n
SUB add(v, k)
  v = v + k
END SUB
SUB tick
  add u, 1
END SUB
