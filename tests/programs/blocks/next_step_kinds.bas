' NEXT on each kind of loop: integer, float and mixed steps and limits,
' negative steps, the end of the integer range, a variable made while a
' loop runs, and a SUB's local loop variable in one call after another.
FOR i% = 1 TO 7 STEP 3 : PRINT i%; : NEXT i% : PRINT " end"; i%
FOR i% = 5 TO 1 STEP -2 : PRINT i%; : NEXT : PRINT " end"; i%
FOR i% = 1 TO 2 STEP 0.6 : PRINT i%; : NEXT i% : PRINT " end"; i%
FOR i% = 1 TO 3.5 : PRINT i%; : NEXT i% : PRINT " end"; i%
FOR x = 0 TO 1 STEP 0.25 : PRINT x; : NEXT x : PRINT " end"; x
FOR x = 3 TO 1 STEP -1 : PRINT x; : NEXT : PRINT " end"; x
FOR x = 0.5 TO 2 : PRINT x; : NEXT x : PRINT " end"; x
FOR x = 1 TO 1 : PRINT x; : NEXT x : PRINT " end"; x
b% = 9223372036854775790
FOR i% = b% TO b% + 6 STEP 3 : PRINT i% - b%; : NEXT i% : PRINT " end"; i% - b%
ON ERROR IGNORE
FOR i% = b% TO 9223372036854775807 STEP 5 : PRINT i% - b%; : NEXT i%
PRINT " "; MM.ERRMSG$
ON ERROR ABORT
' The same NEXT in a loop run many times, after a variable is made between runs.
FOR r = 1 TO 3
  FOR j = 1 TO 2
    IF r = 2 AND j = 1 THEN newvar = 5
    s = s + j
  NEXT j
NEXT r
PRINT s; newvar
SUB count3(a)
  LOCAL q
  FOR q = 1 TO a : PRINT q; : NEXT q
  PRINT
END SUB
count3 2 : count3 3
