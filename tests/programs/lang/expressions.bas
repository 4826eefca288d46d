' Operators, precedence and literals
PRINT 2 + 3 * 4; (2 + 3) * 4; 2 ^ 3 ^ 2; -2 ^ 2; 2 ^ -1; 10 - 2 - 3
PRINT 7 \ 2; -7 \ 2; 7.5 \ 2; -7 MOD 3; 2.5 MOD 2
PRINT 1 << 4; -8 >> 1; 3 AND 5; 6 XOR 3; 1 OR 2; NOT 0; NOT NOT 7
PRINT "B" < "a"; "ab" < "abc"; "abc" = "abc"; "x" <> "y"
PRINT &HFF; &B101; &O17; 1E3; .5
PRINT "a" + "b" + "c"
PRINT EVAL("6 * 7")
? 1 + 1
?
PRINT "done"
