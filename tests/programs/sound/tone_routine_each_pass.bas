' PLAY TONE's routine read on each pass of a loop: a SUB's name alone or
' with empty brackets, a label, a name that is neither, and a number.
done = 0
FOR pass% = 1 TO 3
  PLAY TONE 440, 440, 5, Beep
  PAUSE 10
  PLAY TONE 440, 440, 5, Beep()
  PAUSE 10
  PLAY TONE 440, 440, 5, there
  PAUSE 10
  PRINT pass%; done;
  ON ERROR SKIP
  PLAY TONE 440, 440, 5, Nobody
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  PLAY TONE 440, 440, 5, 12
  PRINT " ["; MM.ERRMSG$; "]"
NEXT pass%
PLAY STOP
END
there:
  done = done + 10
  IRETURN
SUB Beep
  done = done + 1
END SUB
