' EOF, LOC, LOF and INPUT$ of a file, PEEK of a width and MM.INFO( ) items
' read with an argument, met again in loops: each answer as the arguments
' hold on that pass, and each error raised again on each pass.
OPEN "t.txt" FOR OUTPUT AS #1
PRINT #1, "hello"
PRINT #1, "world"
CLOSE #1
OPEN "t.txt" FOR INPUT AS #2
f% = 2
FOR i% = 1 TO 3
  PRINT EOF(#2), LOC(#f%), LOF(2), INPUT$(i%, #f%)
NEXT i%
DO WHILE NOT EOF(#2) : PRINT ASC(INPUT$(1, 2)); : LOOP
PRINT
CLOSE #2
DIM v%(3)
a% = PEEK(VARADDR v%())
FOR i% = 0 TO 3
  v%(i%) = 256 * i% + i% + 1
  PRINT PEEK(BYTE a% + 8 * i%), PEEK(SHORT a% + 8 * i%), PEEK(WORD a% + 8 * i%), PEEK(INTEGER a% + 8 * i%)
NEXT i%
FOR i% = 1 TO 2
  PRINT MM.INFO(EXISTS FILE "t" + ".txt"), MM.INFO(EXISTS DIR "t.txt"), MM.INFO(FILESIZE "t.txt"), MM.INFO(USB i%)
  PRINT MM.INFO(FLASH ADDRESS i%), MM.INFO$(PIN GP2), MM.INFO(PWM DUTY i%, A), MM.INFO(PWM DUTY 0, b)
  IF i% = 1 THEN KILL "t.txt"
NEXT i%
FOR i% = 1 TO 2
  ON ERROR SKIP : x = PEEK(SHORT 2 * i% + 1)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = EOF(#i% + 2)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = LOF(i% + 10)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : s$ = INPUT$(i% - 3, #1)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = MM.INFO(FLASH ADDRESS 3 + i%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = MM.INFO(FILESIZE i%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = MM.INFO(EXISTS FILE i%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = MM.INFO(USB "one")
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = MM.INFO(PWM DUTY 8 * i%, B)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = MM.INFO(PWM DUTY 1, C)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : s$ = MM.INFO$(PIN GP31)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = SPI(i%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = PEEK(BYTE "a")
  PRINT MM.ERRMSG$
NEXT i%
