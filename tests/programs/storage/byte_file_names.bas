' A file name is the bytes of the string that names it: a Latin-1 name
' and a UTF-8 name are two files, and DIR$ gives each name's own bytes. The
' form a window shows a byte that is no UTF-8 in, <XX>, names the same file
' again.
q$ = CHR$(34)
OPEN "n_é.bas" FOR OUTPUT AS #1 : PRINT #1, "PRINT " q$ "the Latin-1 file" q$ : CLOSE #1
OPEN "n_Ã©.bas" FOR OUTPUT AS #1 : PRINT #1, "PRINT " q$ "the UTF-8 file" q$ : CLOSE #1
f$ = DIR$("n_*.bas", FILE)
DO WHILE f$ <> "" : PRINT f$; LEN(f$) : f$ = DIR$() : LOOP
OPEN "n_<E9>.bas" FOR INPUT AS #1 : LINE INPUT #1, a$ : CLOSE #1 : PRINT a$
OPEN "n_Ã©.bas" FOR INPUT AS #1 : LINE INPUT #1, a$ : CLOSE #1 : PRINT a$
RUN "n_é.bas"
