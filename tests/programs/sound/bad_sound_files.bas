' Sound files that are not what PLAY expects fail with the can't-read
' message, and the program goes on
midi$ = "MThd" + CHR$(0) + CHR$(0) + CHR$(0) + CHR$(6) + CHR$(0) + CHR$(0) + CHR$(0) + CHR$(1) + CHR$(0) + CHR$(96)
crash$ = midi$ + "MTrk" + CHR$(0) + CHR$(0) + CHR$(0) + CHR$(4) + CHR$(0) + CHR$(144)
MakeFile "t.mod", crash$
MakeFile "t.mid", crash$
' whole chunks, but a data byte with its top bit set
MakeFile "data.mid", midi$ + "MTrk" + CHR$(0) + CHR$(0) + CHR$(0) + CHR$(4) + CHR$(0) + CHR$(144) + CHR$(60) + CHR$(200)
MakeFile "empty.mod", ""
MakeFile "empty.mp3", ""
MakeFile "empty.flac", ""
MakeFile "empty.mid", ""
MakeFile "junk.mp3", STRING$(200, "x") + CHR$(255) + CHR$(251) + STRING$(50, 0)
' headers that promise far more than the file holds
MakeFile "tag.mp3", "ID3" + CHR$(4) + CHR$(0) + CHR$(0) + STRING$(4, 127) + STRING$(20, 0)
MakeFile "big.flac", "fLaC" + CHR$(0) + CHR$(255) + CHR$(255) + CHR$(255) + STRING$(30, 255)
Module "big.mod", crash$, 65535
' a module whose title reads like a MIDI file still plays as a module
Module "tune.mod", crash$, 100
' chunks named by bytes that are not characters, before the track
MakeFile "unnamed.mid", Unhex$("4d546864000000060001000173600000000000000000fffffff4000000004d54726b00000000")

FOR i = 1 TO 12
  READ kind$, f$
  PlayFile kind$, f$
  PRINT MM.ERRMSG$; " / "; MM.INFO(SOUND)
NEXT
PLAY MODFILE "tune.mod"
PRINT MM.INFO(SOUND)
PLAY STOP
PRINT "done"
DATA MODFILE, t.mod, MIDIFILE, t.mid, MIDIFILE, data.mid, MODFILE, empty.mod
DATA MP3, empty.mp3, FLAC, empty.flac, MIDIFILE, empty.mid, MP3, junk.mp3
DATA MP3, tag.mp3, FLAC, big.flac, MODFILE, big.mod, MIDIFILE, unnamed.mid

' Plays a file of the kind; an error is left in MM.ERRMSG$.
SUB PlayFile(kind$, f$)
  SELECT CASE kind$
    CASE "MODFILE" : ON ERROR SKIP : PLAY MODFILE f$
    CASE "MIDIFILE" : ON ERROR SKIP : PLAY MIDIFILE f$
    CASE "MP3" : ON ERROR SKIP : PLAY MP3 f$
    CASE "FLAC" : ON ERROR SKIP : PLAY FLAC f$
  END SELECT
END SUB

SUB MakeFile(name$, bytes$)
  OPEN name$ FOR OUTPUT AS #1
  PRINT #1, bytes$;
  CLOSE #1
END SUB

' A 4-channel module with one empty pattern and one sample of `words` words
' (its data 200 bytes, whatever the header says), title$ first.
SUB Module(name$, title$, words)
  LOCAL i
  OPEN name$ FOR OUTPUT AS #1
  PRINT #1, LEFT$(title$, 20); STRING$(20 - LEN(LEFT$(title$, 20)), 0);
  PRINT #1, STRING$(22, 0); CHR$(words \ 256); CHR$(words MOD 256); CHR$(0); CHR$(64); STRING$(4, 0);
  FOR i = 2 TO 31 : PRINT #1, STRING$(30, 0); : NEXT
  PRINT #1, CHR$(1); CHR$(0); STRING$(128, 0); "M.K.";
  FOR i = 1 TO 8 : PRINT #1, STRING$(128, 0); : NEXT
  FOR i = 1 TO 100 : PRINT #1, CHR$(100); CHR$(156); : NEXT
  CLOSE #1
END SUB

FUNCTION Unhex$(h$)
  LOCAL i, s$
  FOR i = 1 TO LEN(h$) STEP 2 : s$ = s$ + CHR$(VAL("&H" + MID$(h$, i, 2))) : NEXT
  Unhex$ = s$
END FUNCTION
