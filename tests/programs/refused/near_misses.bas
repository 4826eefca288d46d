' Texts that look like the refused constructs but are not: they run.
PRINT "ends in _"   ' and so does this comment _
s$ = "a /* b */ c" : PRINT s$
PRINT 12 / 2 * 3
DIM a(2, 2)
FOR a(1, 2) = 1 TO 2 : PRINT a(1, 2); : NEXT a(1, 2)
PRINT
show 7
PRINT MM.INFO(BOOT); " "; MM.INFO(EXISTS FILE "none.txt")
GUI CALIBRATE
maximum = 4 : PRINT maximum
SUB show(byref)
  PRINT byref
END SUB
