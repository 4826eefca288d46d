' A multi-line IF whose END IF is missing runs as far as the run takes it:
' here its ELSE body runs into the next CASE, which leaves the SELECT.
x = 2
SELECT CASE x
CASE 2
IF x < 1 THEN
PRINT "small"
ELSE
PRINT "else"
CASE 3
PRINT "three"
END SELECT
PRINT "end"
' A routine's IF ends with the routine; a false test finds its ELSE.
s 0
s 1
' The THEN body of an IF left open must skip to its END IF: an error.
IF x = 2 THEN
PRINT "then"
ELSE
PRINT "never"
END
SUB s(v)
IF v > 1 THEN
PRINT "big"
ELSEIF v < 2 THEN
PRINT "small"; v
END SUB
