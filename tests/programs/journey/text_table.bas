' a CSV report: split fields, pad columns, totals
DIM lines$(4)
lines$(1) = "Widget,3,4.5"
lines$(2) = "Gadget,10,0.25"
lines$(3) = CHR$(34) + "Big, red" + CHR$(34) + " box,1,19.99"
lines$(4) = "Nothing,,"
FUNCTION Pad$(s$, w)
  IF LEN(s$) >= w THEN
    Pad$ = LEFT$(s$, w)
  ELSE
    Pad$ = s$ + SPACE$(w - LEN(s$))
  ENDIF
END FUNCTION
PRINT Pad$("Item", 12); Pad$("Qty", 5); "Cost"
PRINT STRING$(24, "-")
sum = 0
FOR i = 1 TO 4
  it$ = FIELD$(lines$(i), 1, ",", CHR$(34))
  q = VAL(FIELD$(lines$(i), 2, ",", CHR$(34)))
  c = VAL(FIELD$(lines$(i), 3, ",", CHR$(34)))
  PRINT Pad$(it$, 12); Pad$(STR$(q), 5); FORMAT$(q * c, "%7.2f")
  sum = sum + q * c
NEXT
PRINT STRING$(24, "=")
PRINT Pad$("Total", 17); FORMAT$(sum, "%7.2f")
PRINT UCASE$(LEFT$(lines$(2), 1)) + LCASE$(MID$(lines$(2), 2, 5))
PRINT INSTR(lines$(3), CHR$(34)), LEN(lines$(3))
PRINT "[" + TRIM$("..x..", ".", "B") + "]"; "[" + TRIM$("ab", " ", "q") + "]"
