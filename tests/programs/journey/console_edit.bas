' text-mode dashboard: TAB, POS, PRINT @, MID$ and BYTE assignments
PRINT "Temp:"; TAB(10); "21.5"; TAB (20); "C"
PRINT "abcdef"; TAB(3); "x"
PRINT "col"; POS
PRINT "ab";
PRINT "cd", POS
PRINT "x",
PRINT "y"
s$ = "abcdef"
MID$(s$, 2) = "XY" : PRINT s$
s$ = "abcdef" : MID$(s$, 2, 1) = "XY" : PRINT s$
s$ = "abcdef" : MID$(s$, 7) = "Z" : PRINT s$
BYTE(s$, 1) = 65 : PRINT s$
n% = 4 : BIT(n%, 0) = 1 : PRINT n%
INC n% : INC n%, 0.6 : PRINT n%
t$ = "ab" : INC t$, "cd" : PRINT t$
TIMER = 1000 : PRINT TIMER >= 1000 AND TIMER < 1010
LET q = 5 : PRINT q
EXECUTE "PRINT " + CHR$(34) + "run " + CHR$(34) + "; 6 * 7"
PRINT EVAL("2 + 3 * 4"), EVAL("LEN(" + CHR$(34) + "abc" + CHR$(34) + ")")
PRINT "abcdef"; @(16) "hi"
PRINT "line"; 1 2
PRINT "row0"
PRINT @(8, 0) "XY"
PRINT "end"
INC t$
