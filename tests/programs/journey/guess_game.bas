10 ' number guessing with line numbers and single-line IFs
20 RANDOMIZE 42
30 secret = INT(RND * 100) + 1
35 IF secret < 1 OR secret > 100 THEN PRINT "bad secret" : END
40 tries = 0
50 INPUT "Guess"; g
60 tries = tries + 1
70 IF g = 0 THEN PRINT "gave up after"; tries - 1 : GOTO 120
80 IF g < 50 THEN PRINT "low" ELSE PRINT "high or equal"
90 IF tries >= 3 THEN GOTO 110
100 GOTO 50
110 PRINT "three tries"
120 x = 5 : IF x > 3 THEN y = 1 : z = 2 ELSE y = 9
130 PRINT y; z
140 IF x THEN PRINT "x is set" ELSE IF x = 0 THEN PRINT "zero"
150 RESTORE 200
160 READ a, b
170 PRINT a + b
180 IF 1 THEN FOR i = 1 TO 2
190 END
200 DATA 11, 31
