' A string holds at most 255 characters: every way of making a longer one
' stops with "String too long"; a long string keeps the room of its array.
a$ = STRING$(255, "a")
PRINT LEN(a$)
ON ERROR SKIP
b$ = a$ + "b"
PRINT MM.ERRMSG$; LEN(b$)
ON ERROR SKIP
CAT a$, "x"
PRINT MM.ERRMSG$; LEN(a$)
ON ERROR SKIP
INC a$, "x"
PRINT MM.ERRMSG$; LEN(a$)
ON ERROR SKIP
PRINT LEN(STRING$(256, "c"))
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT LEN(SPACE$(300))
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT LEN(STR$(1, 300))
PRINT MM.ERRMSG$
FUNCTION Longer$(s$)
  Longer$ = s$ + s$
END FUNCTION
ON ERROR SKIP
c$ = Longer$(STRING$(200, "z"))
PRINT MM.ERRMSG$; LEN(c$)
' LENGTH limits the elements of the array it is given with.
DIM n$(3) LENGTH 5
n$(1) = "12345" : PRINT n$(1)
ON ERROR SKIP
n$(2) = "123456"
PRINT MM.ERRMSG$; LEN(n$(2))
DIM m$(2) : m$(1) = STRING$(255, "m") : PRINT LEN(m$(1))
' A line read from a file is a string too.
OPEN "long.txt" FOR OUTPUT AS #1
PRINT #1, a$; a$
CLOSE #1
OPEN "long.txt" FOR INPUT AS #1
ON ERROR SKIP
LINE INPUT #1, d$
PRINT MM.ERRMSG$; LEN(d$)
CLOSE #1
' A long string is no string: its array sets its room.
DIM ls%(100)
LONGSTRING APPEND ls%(), a$
LONGSTRING APPEND ls%(), a$
PRINT LLEN(ls%())
' A name has at most 31 characters, its suffix not counted.
abcdefghijabcdefghijabcdefghij1$ = "ok" : PRINT abcdefghijabcdefghijabcdefghij1$
ON ERROR SKIP
abcdefghijabcdefghijabcdefghij12 = 1
PRINT MM.ERRMSG$
' So is an answer to LINE INPUT.
LINE INPUT e$
