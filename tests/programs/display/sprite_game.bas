' A small game: a ship moves right along a row of rocks and the collision
' interrupt counts the rocks it hits; the sky behind is never damaged.
OPEN "rock.spr" FOR OUTPUT AS #1
PRINT #1, "6,1"
PRINT #1, " 8888" : PRINT #1, "888888" : PRINT #1, "88CC88"
PRINT #1, "888888" : PRINT #1, "888888" : PRINT #1, " 8888"
CLOSE #1
DIM ship%(63)
FOR i = 0 TO 63 : ship%(i) = RGB(WHITE) : NEXT i
ship%(0) = 0 : ship%(7) = 0 : ship%(56) = 0 : ship%(63) = 0
SPRITE LOADARRAY 1, 8, 8, ship%()
SPRITE LOAD "rock", 2
SPRITE COPY 2, 3, 3
CLS RGB(BLUE)
FOR x = 0 TO MM.HRES - 1 STEP 20 : LINE x, 0, x, MM.VRES - 1, 1, RGB(CYAN) : NEXT x
sky$ = HEX$(PIXEL(40, 100)) + " " + HEX$(PIXEL(41, 100))
hits = 0
SPRITE INTERRUPT hit
FOR r = 2 TO 5 : SPRITE SHOW r, 40 + (r - 2) * 60, 100, 1 : NEXT r
SPRITE SHOW 1, 0, 99, 1
FOR phase = 1 TO 60
  SPRITE NEXT 1, phase * 4, 99
  SPRITE MOVE
NEXT phase
PRINT "hits:"; hits; "  last:"; last; "  shown:"; SPRITE(N); "  edges:"; SPRITE(E, 1)
PRINT "ship at"; SPRITE(X, 1); SPRITE(Y, 1); "  rock 3 at"; SPRITE(X, 3)
SPRITE HIDE ALL
PRINT "sky "; sky$; " -> "; HEX$(PIXEL(40, 100)); " "; HEX$(PIXEL(41, 100))
SPRITE RESTORE
PRINT "rock pixel "; HEX$(PIXEL(42, 102)); "  shown:"; SPRITE(N)
END

SUB hit
  LOCAL s = SPRITE(S)
  IF SPRITE(C, s) > 0 THEN
    IF SPRITE(C, s, 1) <> last THEN hits = hits + 1 : last = SPRITE(C, s, 1)
  ENDIF
END SUB
