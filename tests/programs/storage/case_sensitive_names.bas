' Drive A: is case-sensitive, as the board's flash file system is:
' notes.txt and NOTES.TXT are two files, a name in another case than the
' file on the disk is not found, and wildcards match the case too.
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
OPEN "notes.txt" FOR OUTPUT AS #1 : PRINT #1, "lower" : CLOSE #1
OPEN "NOTES.TXT" FOR OUTPUT AS #1 : PRINT #1, "upper" : CLOSE #1
OPEN "notes.txt" FOR INPUT AS #1 : LINE INPUT #1, a$ : CLOSE #1
OPEN "NOTES.TXT" FOR INPUT AS #1 : LINE INPUT #1, b$ : CLOSE #1
PRINT a$; " "; b$
FILES "*.txt"
FILES "N*"
PRINT DIR$("notes.*"); " "; DIR$("NOTES.*"); " ["; DIR$("Notes.txt"); "]"
PRINT MM.INFO(EXISTS FILE "Notes.txt"); MM.INFO(EXISTS FILE "notes.txt")
ON ERROR SKIP : OPEN "Notes.txt" FOR INPUT AS #1
try "OPEN"
ON ERROR SKIP : KILL "Notes.txt"
try "KILL"
ON ERROR SKIP : RENAME "Notes.txt" AS "other.txt"
try "RENAME"
ON ERROR SKIP : COPY "Notes.txt" TO "other.txt"
try "COPY"
ON ERROR SKIP : COPY "N*.txt" TO "/"
try "COPY by wildcard"
' The open-file check goes by the file: a name in another case is another
' file, which may be deleted while the first is open.
OPEN "notes.txt" FOR APPEND AS #1
KILL "NOTES.TXT"
ON ERROR SKIP : KILL "notes.txt"
try "KILL the open one"
CLOSE #1
MKDIR "Sub"
ON ERROR SKIP : CHDIR "sub"
try "CHDIR"
' Programs are found in their own case too.
q$ = CHR$(34)
OPEN "Prog.bas" FOR OUTPUT AS #1 : PRINT #1, "PRINT " q$ "ran Prog.bas" q$ : CLOSE #1
ON ERROR SKIP : LOAD "prog", R
try "LOAD"
ON ERROR SKIP : CHAIN "PROG.bas"
try "CHAIN"
ON ERROR SKIP : RUN "prog.bas"
try "RUN"
SAVE "prog"
FILES
RUN "Prog"
