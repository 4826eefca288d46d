' GOSUBs and GOTOs that are pieces of a single-line IF's parts run many
' times: each keeps its own target, and returns into the rest of its part.
n% = 0
FOR pass% = 1 TO 4
  IF pass% AND 1 THEN GOSUB add1 : GOSUB add10 : PRINT n%; ELSE GOSUB add10 : GOTO even
  PRINT " odd"
  GOTO done
even:
  PRINT n%; " even"
done:
NEXT pass%
' A target that is missing fails each time its piece runs.
ON ERROR IGNORE
FOR pass% = 1 TO 2
  IF pass% THEN GOSUB add1 : GOSUB nowhere : PRINT "not here"
  PRINT n%; " "; MM.ERRMSG$
  IF pass% THEN GOTO nowhere ELSE GOTO done
  PRINT MM.ERRMSG$
NEXT pass%
ON ERROR ABORT
END
add1:
  n% = n% + 1
  RETURN
add10:
  n% = n% + 10
  RETURN
