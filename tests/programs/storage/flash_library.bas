' Flash slots and the library, kept in the flash folder.
FLASH LIST
FLASH SAVE 2
FLASH LIST
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
ON ERROR SKIP
FLASH SAVE 2
try "save twice"
FLASH OVERWRITE 2
ON ERROR SKIP
FLASH SAVE 4
try "slot 4"
ON ERROR SKIP
FLASH LOAD 2
try "load in a program"
ON ERROR SKIP
FLASH LIST 1
try "list an empty slot"
ON ERROR SKIP
FLASH ERASE
try "erase without slot"
ON ERROR SKIP
FLASH FORMAT
try "other word"
' A library made from a drive A: file, compacted.
OPEN "lib.bas" FOR OUTPUT AS #1
PRINT #1, "' my library"
PRINT #1, "SUB  Hello(n)   ' greets"
PRINT #1, "  PRINT  " + CHR$(34) + "it's  " + CHR$(34) + " ;  n"
PRINT #1, "REM gone"
PRINT #1, "REMARK = 1"
PRINT #1, "END SUB"
CLOSE #1
ON ERROR SKIP
LIBRARY DISK SAVE "x.bas"
try "disk save without library"
LIBRARY DISK LOAD "lib.bas"
LIBRARY LIST
FLASH LIST
ON ERROR SKIP
FLASH ERASE 3
try "erase the library slot"
ON ERROR SKIP
FLASH DISK LOAD 3, "lib.bas"
try "disk load onto the library"
ON ERROR SKIP
FLASH DISK LOAD 3, "lib.bas", O
try "disk load with O"
LIBRARY DISK SAVE "copy.bas"
OPEN "copy.bas" FOR INPUT AS #1
PRINT LOF(#1)
CLOSE #1
LIBRARY DELETE
LIBRARY LIST
FLASH DISK LOAD 1, "lib.bas"
FLASH LIST 1, ALL
FLASH ERASE ALL
FLASH LIST
