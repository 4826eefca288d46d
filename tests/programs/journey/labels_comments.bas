a$ = "it's: here" ' a comment: with colon
PRINT a$ : REM print it
IF LEN(a$) > 3 THEN PRINT "x:y" : PRINT "second" ELSE PRINT "no"
b = 2 ' trailing
PRINT b' no space before quote
GOTO skip
PRINT "skipped"
skip: PRINT "at skip"
start:
PRINT "label on own line"
c = c + 1 : IF c < 2 THEN GOTO start
GOTO nowhere
