' The PLAY forms that are not tones or channels read their arguments the
' same way, and raise the same errors in the same order, on every pass of
' a loop as on the first and under EXECUTE: files with and without their
' routine, samples with five or ten numbers and a routine, LOAD SOUND,
' NOTE, MIDI CMD, TTS, MODSAMPLE and the words standing alone.
DIM l%(31), r%(31), w%(4095), e$(2)
FOR i = 0 TO 31 : l%(i) = 30000 * SIN(i / 32 * 6.283) : r%(i) = l%(i) : NEXT
OPEN "beep.wav" FOR OUTPUT AS #1
PRINT #1, "RIFF"; MKI$(236); "WAVEfmt "; MKI$(16); MKS2$(1); MKS2$(1); MKI$(8000); MKI$(8000); MKS2$(1); MKS2$(8);
PRINT #1, "data"; MKI$(200); STRING$(200, 128);
CLOSE #1
e$(0) = "PLAY NOTE ON 1, 2"
e$(1) = "PLAY SAMPLE l%(), r%(), 440, 1, 2, 3"
e$(2) = "PLAY TTS " + CHR$(34) + "hi" + CHR$(34) + ", 0"
ended = 0
FOR pass% = 1 TO 3
  PLAY WAV "beep" + ".wav", Finished
  PRINT pass%; " "; MM.INFO(SOUND);
  PLAY PAUSE : PRINT " "; MM.INFO(SOUND);
  PLAY RESUME
  PLAY STOP
  PLAY WAV "beep.wav" : PLAY STOP
  PLAY SAMPLE l%(), r%(), 440 + pass%, 50, 50, 60, 100, Finished
  PRINT " "; MM.INFO(SOUND);
  PLAY RELEASE : PLAY STOP
  PLAY SAMPLE l%(), r%(), 220, 0, 100, 0, 0, 330, 0, 10 * pass%, 50, 0
  PLAY STOP
  PLAY LOAD SOUND w%()
  PRINT " "; MM.INFO(SOUND)
  ON ERROR SKIP : PLAY WAV "none" + STR$(pass%), Finished : PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY WAV "beep.wav", Nobody : PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY WAV "beep.wav" Finished : PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY MODFILE "none.mod", 5 * pass% : PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SAMPLE l%(), r%(), 440, 50, 50, 60 : PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SAMPLE l%(), r%(), 440, 50, 50, 60, 100, Nobody : PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SAMPLE l%(), 440, 50 : PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SAMPLE l%(), r%(), 440, 50, 50, 160, 100 : PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY SAMPLE l%(), r%(), 1,2,3,4,5,6,7,8,9,10,11 : PRINT "9: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY RELEASE : PRINT "10: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY RELEASE 1 : PRINT "11: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY STOP pass% : PRINT "12: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY PAUSE : PRINT "13: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY NEXT : PRINT "14: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY HALT : PRINT "15: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY CONTINUE "tune" + STR$(pass%) : PRINT "16: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY CONTINUE "tune", 1 : PRINT "17: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY MODSAMPLE 1, 2 : PRINT "18: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY MODSAMPLE 1 2 : PRINT "19: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY LOAD SOUNDS w%() : PRINT "20: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY LOAD SOUND l%() : PRINT "21: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY LOAD SOUND w%(), 1 : PRINT "22: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY NOTE ON 1, 2 : PRINT "23: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY NOTE UP 1, 2 : PRINT "24: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY NOTE OFF 1 2 : PRINT "25: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY MIDI CMD 1, 2 : PRINT "26: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY MIDI TEST 1, 2 : PRINT "27: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY MIDI 5 : PRINT "28: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY TTS "hello", 0 : PRINT "29: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY TTS PHONETIC "hello", , , , , Nobody : PRINT "30: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY TTS "hello", 300 - pass% : PRINT "31: "; MM.ERRMSG$
  ON ERROR SKIP : PLAY TTS "hello" 5 : PRINT "32: "; MM.ERRMSG$
  ON ERROR SKIP : EXECUTE e$(pass% - 1) : PRINT "33: "; MM.ERRMSG$
NEXT
PRINT ended
END

SUB Finished
  ended = ended + 1
END SUB

FUNCTION MKS2$(n)
  MKS2$ = CHR$(n AND 255) + CHR$(n \ 256)
END FUNCTION

FUNCTION MKI$(n)
  MKI$ = MKS2$(n AND 65535) + MKS2$(n \ 65536)
END FUNCTION
