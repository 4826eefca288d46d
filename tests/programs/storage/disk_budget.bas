' A run may add only so much to drive A: (this test's driver allows 16288
' bytes, of which each new file takes a 4096-byte block; a real run 64 MB)
' and no file may outgrow the disk. A write that
' would pass either fails with "Disk full" and writes nothing; FREE SPACE
' says what is left and never goes below 0.
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
PRINT "disk"; MM.INFO(DISK SIZE); ", free"; MM.INFO(FREE SPACE)
OPEN "log.txt" FOR OUTPUT AS #1
ON ERROR SKIP
SEEK #1, 2^40
try "seek far away"
ON ERROR SKIP
SEEK #1, MM.INFO(DISK SIZE) + 2
try "seek past the largest file"
ON ERROR SKIP
SEEK #1, MM.INFO(FREE SPACE) + 2
try "seek past what the run may add"
ON ERROR SKIP
SEEK #1, -1
try "seek before the start"
SEEK #1, 0
PRINT "seek 0 is the start: LOC"; LOC(#1); ", LOF"; LOF(#1)
' 51 bytes a line: the 240th line would pass what is left.
lines = 0
DO
  ON ERROR SKIP
  PRINT #1, STRING$(49, "x")
  IF MM.ERRMSG$ <> "" THEN EXIT DO
  lines = lines + 1
LOOP
try "line" + STR$(lines + 1)
PRINT "written"; LOF(#1); ", free"; MM.INFO(FREE SPACE)
ON ERROR SKIP
PRINT #1, "abc";
try "a write that still fits"
CLOSE #1
DIM a%(3)
ON ERROR SKIP
COPY "log.txt" TO "copy.txt"
try "COPY"
ON ERROR SKIP
SAVE DATA "mem.bin", PEEK(VARADDR a%()), 32
try "SAVE DATA"
ON ERROR SKIP
SAVE IMAGE "shot", 0, 0, 4, 4
try "SAVE IMAGE"
ON ERROR SKIP
SAVE "prog.bas"
try "SAVE"
CAMERA OPEN OV5640, GP0, GP1, GP2, GP3, GP4, GP8
ON ERROR SKIP
CAMERA CAPTURE JPEG "snap"
try "CAMERA CAPTURE JPEG"
CAMERA CLOSE
' Overwriting bytes the file already has adds nothing.
OPEN "log.txt" FOR RANDOM AS #1
SEEK #1, 11
PRINT #1, "overwritten";
CLOSE #1
PRINT "free"; MM.INFO(FREE SPACE)
FILES
' What is deleted or cut away counts back.
KILL "log.txt"
PRINT "after KILL, free"; MM.INFO(FREE SPACE)
SAVE DATA "mem.bin", PEEK(VARADDR a%()), 32
COPY "mem.bin" TO "copy.bin"
OPEN "copy.bin" FOR APPEND AS #2
PRINT #2, "more"
CLOSE #2
PRINT "after two copies and more, free"; MM.INFO(FREE SPACE)
OPEN "copy.bin" FOR OUTPUT AS #2
CLOSE #2
PRINT "after truncating, free"; MM.INFO(FREE SPACE)
' The gap a SEEK leaves is written with the next byte and counts.
OPEN "gap.bin" FOR RANDOM AS #3
SEEK #3, 1001
PRINT #3, "!";
CLOSE #3
PRINT "after a 1001-byte file with a gap, free"; MM.INFO(FREE SPACE)
FILES
