' menu driven by ON n GOSUB and a DATA table
RESTORE Colours
FOR i = 1 TO 3
  READ c$, r, g, b
  PRINT c$; ": "; HEX$(r * 65536 + g * 256 + b, 6)
NEXT
opt = 2
ON opt GOSUB One, Two, Three
opt = 3
ON opt GOSUB One, Two, Three
ON 1 GOTO Skip
PRINT "not printed"
Skip:
GOSUB Sq
PRINT "sq"; v
RESTORE Words
READ a$, w$, n
PRINT a$; "|"; w$; "|"; n
READ x$
PRINT "["; x$; "]"
READ z
END
One:
  PRINT "one" : RETURN
Two:
  PRINT "two" : RETURN
Three:
  PRINT "three"
  RETURN
Sq:
  v = 7 * 7
  RETURN
Colours:
DATA "red", 255, 0, 0
DATA "teal", 0, 128, 128, "navy", 0, 0, 128
Words:
DATA hello world, 5, 3 + 4
DATA
