' Sprites drawn in a text file: two 4 x 3 sprites, comments, a blank row.
OPEN "ship.spr" FOR OUTPUT AS #1
PRINT #1, "' two ships"
PRINT #1, "4,2,3"
PRINT #1, " FF "
PRINT #1, "F00F"
PRINT #1, "9  9"
PRINT #1, "' the second one, upside down"
PRINT #1, "a  a"
PRINT #1, ""
PRINT #1, " ee"
CLOSE #1
SPRITE LOAD "ship"
PRINT SPRITE(W, 1); SPRITE(H, 1); SPRITE(W, 2); SPRITE(H, 2); SPRITE(W, 3)
CLS RGB(BLUE)
SPRITE WRITE 1, 10, 10
SPRITE WRITE 2, 20, 10
FOR y = 10 TO 12
  FOR x = 10 TO 13 : PRINT HEX$(PIXEL(x, y), 6); " "; : NEXT x
  PRINT "| ";
  FOR x = 20 TO 23 : PRINT HEX$(PIXEL(x, y), 6); " "; : NEXT x
  PRINT
NEXT y
' Loaded into slots 63 and 64; one more would go past 64.
SPRITE LOAD "ship.spr", 63
PRINT SPRITE(W, 64)
ON ERROR SKIP : SPRITE LOAD "ship.spr", 64
PRINT MM.ERRMSG$
' A file that ends after 5 of 6 rows still loads both, the second part black.
OPEN "short.spr" FOR OUTPUT AS #1
PRINT #1, "4,2,3" : PRINT #1, "FFFF" : PRINT #1, "FFFF" : PRINT #1, "FFFF" : PRINT #1, "1111"
CLOSE #1
SPRITE LOAD "short", 10
PRINT SPRITE(W, 10); SPRITE(W, 11)
SPRITE WRITE 11, 30, 10, 0
PRINT HEX$(PIXEL(30, 10)); " "; HEX$(PIXEL(30, 11))
OPEN "bad.spr" FOR OUTPUT AS #1 : PRINT #1, "four, 2" : CLOSE #1
ON ERROR SKIP : SPRITE LOAD "bad"
PRINT MM.ERRMSG$
ON ERROR SKIP : SPRITE LOAD "nothere"
PRINT MM.ERRMSG$
SPRITE CLOSE ALL
PRINT SPRITE(W, 1); SPRITE(W, 10)
' Ending inside the second sprite still loads it; ending before it loads one.
OPEN "cut.spr" FOR OUTPUT AS #1 : PRINT #1, "2,2,2" : PRINT #1, "FF" : PRINT #1, "FF" : PRINT #1, "11" : CLOSE #1
SPRITE LOAD "cut"
OPEN "cut.spr" FOR OUTPUT AS #1 : PRINT #1, "2,2,2" : PRINT #1, "FF" : PRINT #1, "FF" : CLOSE #1
SPRITE LOAD "cut", 5
PRINT SPRITE(W, 1); SPRITE(W, 2); SPRITE(W, 5); SPRITE(W, 6)
