' A file open on one number cannot be opened again for writing (OUTPUT,
' APPEND or RANDOM), deleted, renamed or copied onto, by any spelling of its
' name, until it is closed; another number may still read it. A file or
' folder name, with its path, has at most 63 characters; the current folder
' may be deeper, its names each given apart.
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
OPEN "x.txt" FOR OUTPUT AS #4 : PRINT #4, "x" : CLOSE #4
OPEN "log.txt" FOR OUTPUT AS #1
PRINT #1, "first"
ON ERROR SKIP : OPEN "log.txt" FOR OUTPUT AS #2
try "OUTPUT"
ON ERROR SKIP : OPEN "./log.txt" FOR APPEND AS #2
try "APPEND"
ON ERROR SKIP : OPEN "A:/log.txt" FOR RANDOM AS #2
try "RANDOM"
ON ERROR SKIP : KILL "log.txt"
try "KILL"
ON ERROR SKIP : RENAME "log.txt" AS "other.txt"
try "RENAME"
ON ERROR SKIP : COPY "x.txt" TO "log.txt"
try "COPY"
OPEN "log.txt" FOR INPUT AS #3
PRINT "read while open:"; LOF(#3)
CLOSE #3, #1
OPEN "log.txt" FOR APPEND AS #2 : PRINT #2, "second" : CLOSE #2
OPEN "log.txt" FOR INPUT AS #2 : LINE INPUT #2, a$ : LINE INPUT #2, b$ : CLOSE #2
PRINT a$; " "; b$
RENAME "log.txt" AS "new.txt"
KILL "new.txt"
n$ = STRING$(63, "n")
OPEN n$ FOR OUTPUT AS #1 : CLOSE #1
PRINT "63 characters:"; MM.INFO(EXISTS FILE n$)
KILL n$
ON ERROR SKIP : OPEN n$ + "x" FOR OUTPUT AS #1
try "OPEN of 64"
ON ERROR SKIP : MKDIR STRING$(255, "d")
try "MKDIR of 255"
ON ERROR SKIP : RENAME "x.txt" AS "/" + n$
try "RENAME to 64"
PRINT "64 made:"; MM.INFO(EXISTS FILE "/" + n$)
d$ = STRING$(30, "d")
MKDIR d$ : CHDIR d$ : MKDIR d$ : CHDIR d$ : MKDIR d$ : CHDIR d$
OPEN "deep.txt" FOR OUTPUT AS #1 : PRINT #1, "deep" : CLOSE #1
FILES
COPY "deep.txt" TO "/deep.txt"
CHDIR "/"
FILES
