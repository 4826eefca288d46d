d = 0
GOSUB down
PRINT "back"
END
down:
d = d + 1
IF d < 50 THEN GOSUB down
RETURN
