OPTION BASE 0
' OPTION ESCAPE at the start of a program: string constants take escapes.
OPTION ESCAPE
PRINT "tab\there" = "tab" + CHR$(9) + "here"
PRINT "\qquoted\q and a back\\slash"
s$ = "\a\b\e\f\n\r\t\v\\\q"
FOR i = 1 TO LEN(s$) : PRINT ASC(MID$(s$, i, 1)); : NEXT : PRINT
PRINT "\065\066\067 \&41\&4a\&4A"
PRINT "not escapes: \x \0 \12 \&4 \256 \N"
PRINT LEN("\n"); LEN("\\n")
DATA "\065\q"
READ d$ : PRINT d$
PRINT "ends in a backslash\"
