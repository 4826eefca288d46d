' Empty folders and files cost a 4096-byte block each, so a MKDIR or OPEN
' loop meets the drive budget too (this test's driver allows 20000 bytes);
' what is removed counts back.
SUB fill(kind$)
  LOCAL i
  FOR i = 1 TO 1000
    ON ERROR SKIP
    IF kind$ = "dir" THEN MKDIR "d" + STR$(i) ELSE OPEN "f" + STR$(i) FOR OUTPUT AS #1 : CLOSE #1
    IF MM.ERRMSG$ <> "" THEN PRINT kind$; i; ": "; MM.ERRMSG$ : EXIT FOR
  NEXT
  PRINT "free"; MM.INFO(FREE SPACE)
END SUB
fill "dir"
FOR i = 1 TO 4 : RMDIR "d" + STR$(i) : NEXT
PRINT "free after RMDIR"; MM.INFO(FREE SPACE)
fill "file"
KILL "f1"
PRINT "free after KILL"; MM.INFO(FREE SPACE)
