' INSTR and LINSTR read regular expressions in the boards' syntax (POSIX
' basic): \+ \? \{n\} \( \) \| are the operators and + ? { } ( ) | plain.
p$ = "B:/games/tetris/"
PRINT INSTR(p$, "[^/]\+/$", n); n
PRINT INSTR(1, "abc123def", "[0-9]\+", n); n
PRINT INSTR("colour color", "colou\?r", n); n
PRINT INSTR("aaab", "a\{2\}b", n); n
PRINT INSTR("xx catdog", "\(cat\|dog\)\{2\}", n); n
PRINT INSTR("1+1=2", "1+1", n); n
PRINT INSTR("f(x)", "(x)", n); n
PRINT INSTR("a{2}", "a{2}", n); n
PRINT INSTR("path\to", "[\]", n); n
PRINT INSTR("x*y", "*y", n); n
PRINT INSTR("ab$c", "b$c", n); n
PRINT INSTR("line", "ne$", n); n
PRINT INSTR("[[:digit:]]", "[[:digit:]]", n); n
PRINT INSTR("Z9", "[[:digit:]]", n); n
DIM ls%(10)
LONGSTRING APPEND ls%(), "one two22 three"
PRINT LINSTR(ls%(), "[0-9]\+", 1, n); n
ON ERROR SKIP
PRINT INSTR("abc", "\(", n)
PRINT MM.ERRMSG$
