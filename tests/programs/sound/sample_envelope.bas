' PLAY SAMPLE: a note with an envelope ends after its release
DIM l%(31), r%(31)
FOR i = 0 TO 31 : l%(i) = 30000 * SIN(i / 32 * 6.283) : r%(i) = l%(i) : NEXT
ended = 0
PLAY SAMPLE l%(), r%(), 440, 50, 50, 60, 100, Finished
PRINT MM.INFO(SOUND)
PAUSE 300
PRINT MM.INFO(SOUND), ended
PLAY RELEASE
DO WHILE ended = 0 : LOOP
PRINT MM.INFO(SOUND), ended
' sustain 0 ends by itself
PLAY SAMPLE l%(), r%(), 220, 0, 100, 0, 0, Finished
DO WHILE ended = 1 : LOOP
PRINT MM.INFO(SOUND), ended

SUB Finished
  ended = ended + 1
END SUB
