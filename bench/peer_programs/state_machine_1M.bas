st% = 0 : c% = 0
FOR i% = 1 TO 1000000
  GOSUB stepit
NEXT i%
PRINT c%
END
stepit:
  SELECT CASE st%
    CASE 0
      c% = c% + 1 : st% = 1
    CASE 1
      IF c% MOD 3 = 0 THEN st% = 2 ELSE st% = 0
    CASE 2
      c% = c% + 7 : st% = 3
    CASE ELSE
      st% = 0
  END SELECT
RETURN
