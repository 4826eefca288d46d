' The drive words, each run more than once, with names as constants,
' variables, elements, expressions and FUNCTION results, and the refusals
' the program sees, in the order they come.
DIM d$(2)
d$(1) = "one" : d$(2) = "two"
FOR k% = 1 TO 2
  MKDIR d$(k%)
  MKDIR "f" + STR$(k%)
  CHDIR d$(k%)
  PRINT CWD$
  OPEN "x.txt" FOR OUTPUT AS #1 : PRINT #1, k% : CLOSE #1
  CHDIR ".."
  COPY d$(k%) + "/x.txt" TO folder$(k%)
  RENAME folder$(k%) + "/x.txt" AS "f" + STR$(k%) + "/y.txt"
  FILES folder$(k%)
  FILES
  KILL name$(k%)
  KILL d$(k%) + "/x.txt"
  IF k% > 0 THEN RMDIR d$(k%) : RMDIR "f" + STR$(k%)
  DRIVE "A:"
NEXT k%
FILES
FOR k% = 1 TO 2
  ON ERROR SKIP
  RENAME "a" "b"
  PRINT "no AS: "; MM.ERRMSG$
  ON ERROR SKIP
  COPY d$(k%), "b"
  PRINT "no TO: "; MM.ERRMSG$
  ON ERROR SKIP
  KILL "a" junk
  PRINT "after: "; MM.ERRMSG$
  ON ERROR SKIP
  RENAME "a" AS "b" junk
  PRINT "after second: "; MM.ERRMSG$
  ON ERROR SKIP
  KILL k%
  PRINT "number: "; MM.ERRMSG$
  ON ERROR SKIP
  RENAME "a" AS k%
  PRINT "second number: "; MM.ERRMSG$
  ON ERROR SKIP
  MKDIR
  PRINT "nothing: "; MM.ERRMSG$
  ON ERROR SKIP
  FILES 5
  PRINT "files number: "; MM.ERRMSG$
  ON ERROR SKIP
  FILES "*" junk
  PRINT "files after: "; MM.ERRMSG$
  ON ERROR SKIP
  CHDIR "nowhere" + d$(k%)
  PRINT "chdir: "; MM.ERRMSG$
  ON ERROR SKIP
  DRIVE "B" + ":"
  PRINT "drive: "; MM.ERRMSG$
  ON ERROR SKIP
  RMDIR name$(k%)
  PRINT "rmdir: "; MM.ERRMSG$
  ON ERROR SKIP
  COPY name$(0) TO d$(k%)
  PRINT "copy: "; MM.ERRMSG$
  ON ERROR SKIP
  KILL "/"
  PRINT "root: "; MM.ERRMSG$
NEXT k%
EXECUTE "MKDIR " + CHR$(34) + "ex" + CHR$(34)
EXECUTE "FILES"
EXECUTE "RMDIR " + CHR$(34) + "ex" + CHR$(34)
ON ERROR SKIP
EXECUTE "RENAME " + CHR$(34) + "a" + CHR$(34)
PRINT "EXECUTE: "; MM.ERRMSG$
FILES

FUNCTION folder$(k%)
  folder$ = "f" + STR$(k%)
END FUNCTION

FUNCTION name$(k%)
  IF k% = 0 THEN ERROR "no name"
  name$ = "f" + STR$(k%) + "/y.txt"
END FUNCTION
