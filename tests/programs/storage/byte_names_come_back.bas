' A file name holding bytes that are not UTF-8 comes back as the same bytes:
' DIR$ gives the name the program used (not a form for display), and
' wildcards with the byte, or with ? in its place, find it (FILES, DIR$,
' COPY).
n$ = "caf" + CHR$(233) + ".txt"
OPEN n$ FOR OUTPUT AS #1 : PRINT #1, "bytes" : CLOSE #1
f$ = DIR$("*", FILE)
PRINT LEN(f$); f$ = n$
PRINT DIR$("caf?.txt") = n$
FILES "*" + CHR$(233) + "*"
MKDIR "copies"
COPY "caf?.txt" TO "copies"
PRINT DIR$("copies/*" + CHR$(233) + "*") = n$
OPEN "copies/" + DIR$("copies/caf?.txt") FOR INPUT AS #1 : LINE INPUT #1, l$ : CLOSE #1
PRINT l$
KILL DIR$("caf*")
PRINT "[" + DIR$("caf*") + "]"
