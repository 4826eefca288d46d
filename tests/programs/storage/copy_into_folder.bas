' COPY fname$ TO dirname$ copies into the folder under the file's own name,
' and a source with * or ? in its own name copies every file of its folder
' that matches into the folder the target names. Each copy replaces an older
' file whole and counts against what the run may add to drive A: (this
' test's driver allows 56000 bytes, each new file a 4096-byte block).
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
SUB show(f$)
  OPEN f$ FOR INPUT AS #9 : LINE INPUT #9, l$ : CLOSE #9
  PRINT f$; " says "; l$
END SUB
MKDIR "dest" : MKDIR "sub"
OPEN "a.txt" FOR OUTPUT AS #1 : PRINT #1, "alpha" : CLOSE #1
OPEN "b.txt" FOR OUTPUT AS #1 : PRINT #1, "beta" : CLOSE #1
OPEN "c.bas" FOR OUTPUT AS #1 : PRINT #1, "PRINT 1" : CLOSE #1
OPEN "dest/b.txt" FOR OUTPUT AS #1 : PRINT #1, "old" : CLOSE #1
COPY "a.txt" TO "dest"
show "dest/a.txt"
COPY "*.txt" TO "dest/"
show "dest/b.txt"
CHDIR "sub"
COPY "../?.bas" TO "/dest"
COPY "/dest/c.bas" TO "."
CHDIR "/"
FILES "dest/*"
FILES "sub/*"
COPY "sub/c.bas" TO "A:\"
show "c.bas"
ON ERROR SKIP : COPY "*.zip" TO "dest"
try "no match"
ON ERROR SKIP : COPY "*.txt" TO "a.txt"
try "onto a file"
ON ERROR SKIP : COPY "*.txt" TO "missing"
try "onto nothing"
ON ERROR SKIP : COPY "d?st/a.txt" TO "sub"
try "a wildcard in the folder"
ON ERROR SKIP : COPY "*.txt" TO "/"
try "each onto itself"
' The third copy into full would pass the budget: the first two are whole.
OPEN "d.txt" FOR OUTPUT AS #1 : PRINT #1, "delta" : CLOSE #1
MKDIR "full"
ON ERROR SKIP : COPY "*.txt" TO "full"
try "into full"
FILES "full/*"
