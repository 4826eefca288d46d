' A sprite shown across an edge of the screen collides with it: SPRITE(C, n)
' counts the edges with the sprites, and SPRITE(C, n, m) names each as &HF1
' left, &HF2 top, &HF4 right or &HF8 bottom.
DIM a%(63)
SPRITE LOADARRAY 1, 8, 8, a%()
SPRITE LOADARRAY 2, 8, 8, a%()
SPRITE INTERRUPT Hit
SPRITE SHOW 1, -1, 100, 1
PAUSE 1
Report 1
SPRITE SHOW 2, MM.HRES - 4, -2, 1
PAUSE 1
Report 2
SPRITE SHOW 1, 100, 100, 1
Report 1
SUB Report(n)
  LOCAL m
  PRINT "sprite"; n; ":"; SPRITE(C, n); " collisions";
  FOR m = 1 TO SPRITE(C, n)
    PRINT " &H"; HEX$(SPRITE(C, n, m));
  NEXT
  PRINT
END SUB
SUB Hit
  PRINT "interrupt for sprite"; SPRITE(S)
END SUB
