' One SELECT CASE whose selector is a text on its first runs and a number
' on the last: the number is compared as a number, and meets the text item.
SUB pick(t%)
  IF t% THEN LOCAL v AS STRING ELSE LOCAL v AS INTEGER
  IF t% THEN v = "b" ELSE v = 2
  SELECT CASE v
    CASE "b"
      PRINT "bee"
    CASE ELSE
      PRINT "else"
  END SELECT
END SUB
pick(1) : pick(1) : pick(0)
