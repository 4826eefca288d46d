' A log-file analyser: four log files are written, then each is opened in
' turn and read with LINE INPUT #; each line's level and time are picked out
' with INSTR and MID$, a summary line per file is appended to a report, the
' error lines' times are sorted with SORT and the slowest written to the
' report with PRINT #, which is read back for the checksum.
nf% = 4 : per% = 20000
DIM e%(nf% * per%)
r% = 7
FOR f% = 1 TO nf%
  OPEN "log" + STR$(f%) + ".txt" FOR OUTPUT AS #1
  FOR i% = 1 TO per%
    r% = (r% * 1103 + 12345) MOD 65536
    lv$ = "INFO"
    IF r% MOD 7 = 0 THEN lv$ = "WARN"
    IF r% MOD 31 = 0 THEN lv$ = "ERROR"
    PRINT #1, STR$(i% * 3) + " " + lv$ + " req=" + STR$(r% MOD 997) + " ms=" + STR$(r% MOD 500)
  NEXT i%
  CLOSE #1
NEXT f%
OPEN "report.txt" FOR OUTPUT AS #3
PRINT #3, "file lines warn error total_ms"
CLOSE #3
n% = 0
FOR f% = 1 TO nf%
  OPEN "log" + STR$(f%) + ".txt" FOR INPUT AS #2
  c% = 0 : w% = 0 : er% = 0 : tot% = 0
  DO WHILE NOT EOF(#2)
    LINE INPUT #2, l$
    c% = c% + 1
    p% = INSTR(l$, " ") : q% = INSTR(p% + 1, l$, " ")
    lv$ = MID$(l$, p% + 1, q% - p% - 1)
    ms% = VAL(MID$(l$, INSTR(q%, l$, "ms=") + 3))
    tot% = tot% + ms%
    IF lv$ = "WARN" THEN w% = w% + 1
    IF lv$ = "ERROR" THEN er% = er% + 1 : n% = n% + 1 : e%(n%) = ms%
  LOOP
  CLOSE #2
  OPEN "report.txt" FOR APPEND AS #3
  PRINT #3, "log" + STR$(f%) + " " + STR$(c%) + " " + STR$(w%) + " " + STR$(er%) + " " + STR$(tot%)
  CLOSE #3
NEXT f%
SORT e%(), , 1, 1, n%
OPEN "report.txt" FOR APPEND AS #3
FOR i% = 1 TO 20
  PRINT #3, "slow " + STR$(i%) + " " + STR$(e%(i%))
NEXT i%
PRINT #3, "median " + STR$(e%((n% + 1) \ 2))
CLOSE #3
s% = 0
OPEN "report.txt" FOR INPUT AS #3
DO WHILE NOT EOF(#3)
  LINE INPUT #3, l$
  FOR k% = 1 TO LEN(l$)
    s% = (s% * 31 + ASC(MID$(l$, k%, 1))) MOD 1000003
  NEXT k%
LOOP
CLOSE #3
PRINT (s% + n% * 7) MOD 1000003
