' A fixed-width record journal: each record is laid out from a template in
' a long string, its fields written in place with LONGSTRING REPLACE and
' the void ones marked, each record written to the journal file with
' LONGSTRING PRINT #, and a page of records gathered with LONGSTRING CONCAT,
' searched with LINSTR and cleared when full; the journal's size is read
' back at the end for the checksum.
n% = 40000
DIM rec%(5), page%(400)
DIM nm$(7)
FOR k% = 0 TO 7 : READ nm$(k%) : NEXT k%
DATA "ALDER     ", "BIRCH     ", "CEDAR     ", "DOGWOOD   "
DATA "ELM       ", "FIR       ", "GINKGO    ", "HAZEL     "
tpl$ = "#00000 .......... 0000.00 OK  "
OPEN "journal.txt" FOR OUTPUT AS #1
r% = 11 : s% = 0 : pages% = 0
FOR i% = 1 TO n%
  r% = (r% * 1103 + 12345) MOD 65536
  LONGSTRING LOAD rec%(), 30, tpl$
  LONGSTRING REPLACE rec%(), RIGHT$(STR$(100000 + i%), 5), 2
  LONGSTRING REPLACE rec%(), nm$(r% AND 7), 8
  LONGSTRING REPLACE rec%(), RIGHT$(STR$(10000 + r% MOD 10000), 4), 19
  LONGSTRING REPLACE rec%(), RIGHT$(STR$(100 + r% MOD 100), 2), 24
  IF r% MOD 5 = 0 THEN LONGSTRING REPLACE rec%(), "VOID", 27
  LONGSTRING PRINT #1, rec%()
  LONGSTRING CONCAT page%(), rec%()
  s% = (s% * 31 + LGETBYTE(rec%(), 9) + LGETBYTE(rec%(), 22)) MOD 1000003
  IF LLEN(page%()) >= 3000 THEN
    s% = (s% + LINSTR(page%(), "VOID")) MOD 1000003
    LONGSTRING CLEAR page%()
    pages% = pages% + 1
  ENDIF
NEXT i%
CLOSE #1
OPEN "journal.txt" FOR INPUT AS #1
sz% = LOF(#1)
CLOSE #1
PRINT (s% + sz% - 2 * n% + pages%) MOD 1000003
