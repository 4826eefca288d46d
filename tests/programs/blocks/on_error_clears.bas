' ON ERROR IGNORE and ON ERROR SKIP start with MM.ERRNO and MM.ERRMSG$
' cleared, so a test right after the statement they cover sees that
' statement's outcome, not an error from before.
ON ERROR ABORT
OPEN "there.txt" FOR OUTPUT AS #2
PRINT #2, "x"
CLOSE #2
' the file-exists shape: a missing file, then one that is there
ON ERROR IGNORE
OPEN "missing.txt" FOR INPUT AS #1
IF MM.ERRNO THEN PRINT "missing.txt: error"; MM.ERRNO ELSE PRINT "missing.txt: found"
ON ERROR IGNORE
OPEN "there.txt" FOR INPUT AS #1
IF MM.ERRNO THEN PRINT "there.txt: error"; MM.ERRNO ELSE PRINT "there.txt: found"
PRINT "["; MM.ERRMSG$; "]"
CLOSE #1
' the same through a FUNCTION, after a failure
ON ERROR ABORT
FUNCTION Exists(f$)
  ON ERROR IGNORE
  OPEN f$ FOR INPUT AS #3
  Exists = MM.ERRNO = 0
  IF Exists THEN CLOSE #3
  ON ERROR ABORT
END FUNCTION
PRINT "exists"; Exists("missing.txt"); Exists("there.txt"); Exists("missing.txt")
' SKIP clears as well
ON ERROR IGNORE
x = 1 / 0
ON ERROR SKIP
y = 2
PRINT "after SKIP:"; MM.ERRNO; " ["; MM.ERRMSG$; "]"
' Once a SKIP's count is used up errors stop the run again, even with
' IGNORE set before the SKIP.
ON ERROR IGNORE
ON ERROR SKIP 2
a = 1 / 0
b = SQR(-1)
PRINT "two skipped:"; MM.ERRMSG$
c = LOG(0)
PRINT "not reached"
