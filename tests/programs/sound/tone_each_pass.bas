' PLAY TONE reads its word and arguments the same way, and raises the same
' errors, on every pass of a loop as on the first: a right side or a time
' left out, a routine named last.
done = 0
FOR pass% = 1 TO 2
  PLAY TONE 440 : PRINT MM.INFO(SOUND);
  play tone 220 * pass%, , 20, Beep
  PAUSE 40 : PRINT " "; MM.INFO(SOUND); done;
  PLAY TONE 440, 880, 0 : PRINT " "; MM.INFO(SOUND);
  PLAY STOP : PRINT " "; MM.INFO(SOUND)
  ON ERROR SKIP
  PLAY TONE 30000, 440
  PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP
  PLAY TONE 440, -1
  PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP
  PLAY TONE 440 880
  PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP
  PLAY TONE 440, 440, 10, Beep, 5
  PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP
  PLAY TONE 440, 440, 10, NoSuch
  PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP
  PLAY TONE
  PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP
  PLAY TONES 440
  PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP
  PLAY TONE "a"
  PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP
  PLAY TONE 440, 440,
  PRINT "9: "; MM.ERRMSG$
  PLAY STOP
NEXT pass%

SUB Beep
  done = done + 1
END SUB
