' An error ends the run; the file written so far is still closed and kept.
OPEN "log.txt" FOR OUTPUT AS #1
PRINT #1, "only line"
CLOSE #1
OPEN "log.txt" FOR INPUT AS #1
LINE INPUT #1, a$
PRINT a$
LINE INPUT #1, a$
PRINT "not reached"
