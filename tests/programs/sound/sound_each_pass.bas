' PLAY SOUND and PLAY VOLUME read their arguments the same way, and raise
' the same errors, on every pass of a loop as on the first and under
' EXECUTE: position and type words in either case, left out or written
' as something else.
DIM s$(2)
s$(0) = "PLAY SOUND 1, B S, 440"
s$(1) = "PLAY SOUND 1, 1, S"
s$(2) = "PLAY VOLUME 50 50"
L = 3
FOR pass% = 1 TO 3
  PLAY SOUND pass%, b, s, 440 * pass%, 5 + pass%
  PLAY SOUND 4, L , Q, 100
  PRINT MM.INFO(SOUND);
  PLAY STOP : PLAY VOLUME pass% * 10, 100 - pass%
  PLAY SOUND 4, B, O
  PRINT " "; MM.INFO(SOUND)
  ON ERROR SKIP : PLAY SOUND 5, B, S, 440 : PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1, X, S, 440 : PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1, B, SQ, 440 : PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1, B, S, 0 : PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1, B, S, 440, 26 : PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1, , S, 440 : PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1, 2, S, 440 : PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1, B, "S", 440 : PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1 B, S : PRINT "9: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1, B, S, 440, 5, 6 : PRINT "10: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SOUND 1, B : PRINT "11: "; MM.ERRMSG$
  PLAY STOP
  ON ERROR SKIP : PLAY VOLUME 101, 0 : PRINT "12: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY VOLUME 50 : PRINT "13: "; MM.ERRMSG$
  ON ERROR SKIP : EXECUTE s$(pass% - 1) : PRINT "14: "; MM.ERRMSG$
NEXT
PLAY STOP
ON ERROR SKIP : PLAY VOLUME 50, 1 / 0 : PRINT "15: "; MM.ERRMSG$
