' LONGSTRING, file and drive statements as pieces of single-line IFs' parts,
' each run several times, alone in a part and beside other pieces, with
' the refusals the program sees in the order they come.
DIM s%(8), t%(8)
FOR k% = 1 TO 4
  IF k% > 0 THEN LONGSTRING APPEND s%(), STR$(k%)
  IF k% MOD 2 THEN LONGSTRING REPLACE s%(), "x", 1 ELSE LONGSTRING LOAD t%(), k%, "abcdef"
  IF k% > 0 THEN LONGSTRING PRINT s%() : LONGSTRING PRINT t%()
  IF k% > 2 THEN MKDIR "d" + STR$(k%) : CHDIR "d" + STR$(k%)
  IF k% > 0 THEN OPEN "f.txt" FOR APPEND AS #1 : PRINT #1, k% : CLOSE #1
  IF k% > 2 THEN CHDIR ".." ELSE FILES
NEXT k%
FOR k% = 1 TO 2
  IF k% THEN OPEN "f.txt" FOR RANDOM AS #2
  IF k% THEN SEEK #2, k% + 1
  IF k% THEN LINE INPUT #2, l$ : PRINT "["; l$; "]"
  IF k% THEN INPUT #2, a, b$ : PRINT a; "|"; b$
  IF k% THEN CLOSE #2
  IF k% THEN RENAME "f.txt" AS "g.txt" : COPY "g.txt" TO "f.txt" : KILL "g.txt"
  IF k% > 1 THEN FILES "d*"
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP
  IF k% THEN LONGSTRING REPLACE s%(), "y", 99
  PRINT "replace: "; MM.ERRMSG$
  ON ERROR SKIP
  IF k% THEN OPEN "none.txt" FOR INPUT AS #3
  PRINT "open: "; MM.ERRMSG$
  ON ERROR SKIP
  IF k% THEN KILL "none" + STR$(k%)
  PRINT "kill: "; MM.ERRMSG$
  ON ERROR SKIP
  IF k% THEN RENAME "f.txt" "g.txt"
  PRINT "rename: "; MM.ERRMSG$
  ON ERROR SKIP
  IF k% THEN SEEK #4, 1
  PRINT "seek: "; MM.ERRMSG$
  ON ERROR SKIP
  IF k% THEN LONGSTRING BASE64 ENCODE s%(), t%() : LONGSTRING PRINT t%()
  ON ERROR SKIP
  IF k% THEN RMDIR "d3" : RMDIR "d4"
  PRINT "rmdir: "; MM.ERRMSG$
NEXT k%
FILES
