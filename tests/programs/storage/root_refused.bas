' The root of drive A: is the drive's own folder: no spelling of it can be
' removed, deleted, renamed or copied, and nothing is renamed onto it (COPY
' to it copies into the folder). Every later file statement still works.
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
DIM spelling$(11) = ("", ".", "..", "/", "\", "A:", "A:/", "a:\", "//", "/..", "sub/..", " A: ")
' With the drive empty, RMDIR would otherwise take the folder itself.
FOR i = 0 TO 11
  ON ERROR SKIP
  RMDIR spelling$(i)
  try "RMDIR [" + spelling$(i) + "]"
NEXT
MKDIR "sub"
OPEN "keep.txt" FOR OUTPUT AS #1 : PRINT #1, "kept" : CLOSE #1
OPEN "sub/note.txt" FOR OUTPUT AS #1 : PRINT #1, "note" : CLOSE #1
' KILL, RENAME and COPY: the messages for one spelling, then how many of
' the four statements refused each spelling for the same reason, and
' whether a COPY to it put a file into the root folder.
SUB tally
  IF INSTR(MM.ERRMSG$, "root of drive A:") THEN refused = refused + 1
  IF shown THEN PRINT MM.ERRMSG$
END SUB
FOR i = 0 TO 11
  refused = 0
  shown = spelling$(i) = "/"
  ON ERROR SKIP
  KILL spelling$(i)
  tally
  ON ERROR SKIP
  RENAME spelling$(i) AS "moved"
  tally
  ON ERROR SKIP
  RENAME "keep.txt" AS spelling$(i)
  tally
  ON ERROR SKIP
  COPY spelling$(i) TO "copy.txt"
  tally
  COPY "sub/note.txt" TO spelling$(i)
  PRINT "[" + spelling$(i) + "] refused by"; refused; " of 4, copied into"; MM.INFO(EXISTS FILE "/note.txt")
  KILL "/note.txt"
NEXT
' From a folder below the root, ".." and its kin are the root too.
CHDIR "sub"
DIM upward$(3) = ("..", "../..", "A:/", "\sub\..")
FOR i = 0 TO 3
  ON ERROR SKIP
  RMDIR upward$(i)
  try "in sub, RMDIR [" + upward$(i) + "]"
NEXT
CHDIR "/"
KILL "sub/note.txt"
RMDIR "sub"
OPEN "keep.txt" FOR INPUT AS #1 : LINE INPUT #1, a$ : CLOSE #1
PRINT "keep.txt still says "; a$
FILES
