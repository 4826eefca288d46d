d = 0
GOSUB down
PRINT "back"
END
down:
d = d + 1
IF d < 51 THEN GOSUB down
RETURN
