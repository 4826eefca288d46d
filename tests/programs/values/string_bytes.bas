' A string is bytes: UTF-8 text in the program is its bytes, and every
' byte 0 to 255 goes through files and saved variables unchanged.
PRINT LEN("→"); ASC("→"); LEN("€→"); ASC(MID$("€→", 4)); INSTR("a→b", "b")
PRINT HEX$(ASC(RIGHT$("é", 1))); LEN(UCASE$("é")); UCASE$("é") = "é"
all$ = CHR$(0)
FOR i = 1 TO 254 : all$ = all$ + CHR$(i) : NEXT
PRINT LEN(all$)
OPEN "all.bin" FOR OUTPUT AS #1 : PRINT #1, all$; CHR$(255); : CLOSE #1
OPEN "all.bin" FOR INPUT AS #1 : back$ = INPUT$(255, #1) : last$ = INPUT$(1, #1) : CLOSE #1
PRINT "file:"; back$ = all$; ASC(last$); MM.INFO(FILESIZE "all.bin")
VAR SAVE all$
all$ = ""
VAR RESTORE
PRINT "saved:"; back$ = all$
' case changes a-z and A-Z only
up = 0 : low = 0
FOR i = 0 TO 255
  IF UCASE$(CHR$(i)) <> CHR$(i) THEN up = up + 1
  IF LCASE$(CHR$(i)) <> CHR$(i) THEN low = low + 1
NEXT
PRINT up; low; UCASE$("äbc"); LCASE$("ÄBC")
' comparison and SORT by byte value
PRINT CHR$(200) > CHR$(100); "é" > "z"; "Z" < "a"
DIM w$(3) = ("é", "z", "a", "É")
SORT w$()
FOR i = 0 TO 3 : PRINT HEX$(ASC(w$(i))); " "; : NEXT : PRINT
PRINT CHR$(200)
' DATA and LONGSTRING hold the bytes too
READ d$ : PRINT LEN(d$); ASC(d$)
DATA "→é"
DIM L%(10) : LONGSTRING APPEND L%(), "→é" : PRINT LLEN(L%()); LGETBYTE(L%(), 0); LINSTR(L%(), "é")
