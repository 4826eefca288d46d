REM Repo: https://example.com/pico
REM x: PRINT "bad"
a = 1 : REM note: PRINT "bad"
IF a THEN PRINT "then" : REM x: PRINT "bad"
IF a = 0 THEN REM skip ELSE PRINT "bad"
rem lower case: PRINT "bad"
REMARK = 5 : PRINT REMARK
PRINT "REM: kept"
