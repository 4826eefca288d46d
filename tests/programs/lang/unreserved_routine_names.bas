' A SUB or FUNCTION may take a word the boards' documentation does not
' reserve, or the first word of a command of several words (UPDATE
' FIRMWARE): the program's routine is called where the command's further
' word does not follow.
PRINT TRIM$("  a  ")
update
update 5
type "typed"
stepper 2
ON ERROR SKIP
UPDATE FIRMWARE
PRINT MM.ERRMSG$
END

FUNCTION TRIM$(s$)
  TRIM$ = "<" + s$ + ">"
END FUNCTION

SUB update(n)
  PRINT "update"; n
END SUB

SUB type(t$)
  PRINT "type "; t$
END SUB

SUB stepper(n)
  PRINT "stepper"; n
END SUB
