' Names the board's file system cannot hold never reach the PC: a control
' character (CHR$(0) would cut the name short) or one of * ? < > | ".
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
DIM bad$(11)
bad$(0) = "a" + CHR$(0) + "b"
bad$(1) = "a*b"
bad$(2) = "a?b"
bad$(3) = "a<b"
bad$(4) = "a>b"
bad$(5) = "a|b"
bad$(6) = "a" + CHR$(34) + "b"
bad$(7) = "line" + CHR$(10)
bad$(8) = CHR$(13) + "x"
bad$(9) = "tab" + CHR$(9) + "bed"
bad$(10) = "del" + CHR$(127)
bad$(11) = "dir*/file.txt"
FOR i = 0 TO 11
  ON ERROR SKIP
  OPEN bad$(i) FOR OUTPUT AS #1
  try "OPEN" + STR$(i)
NEXT
OPEN "good.txt" FOR OUTPUT AS #1 : CLOSE #1
ON ERROR SKIP
MKDIR "new?"
try "MKDIR"
ON ERROR SKIP
COPY "good.txt" TO "copy>txt"
try "COPY"
ON ERROR SKIP
RENAME "good.txt" AS "re|named"
try "RENAME"
ON ERROR SKIP
SAVE DATA "data" + CHR$(0) + ".bin", 0, 0
try "SAVE DATA"
' SAVE IMAGE needs a file name: the extension alone would be a hidden file.
ON ERROR SKIP
SAVE IMAGE ""
try "SAVE IMAGE empty"
ON ERROR SKIP
SAVE IMAGE "A:/", 0, 0, 4, 4
try "SAVE IMAGE folder"
PRINT MM.INFO(EXISTS FILE "good.txt")
' Nothing but good.txt was made.
FILES
