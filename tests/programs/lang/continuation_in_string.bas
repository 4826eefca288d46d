' A " _" goes on in the next line inside a quoted string too: there the
' blank and the "_" both go, and so do the next line's leading blanks.
PRINT "abc _
def"
PRINT "one _
      two"; "!"
a$ = "x _
y _
z" : PRINT a$; LEN(a$)
DATA "p _
q", 5
READ d$, n : PRINT d$; n
PRINT "ends in _" ' a comment "with _
PRINT "after the comment"
