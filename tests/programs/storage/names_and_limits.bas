' FILES with a folder lists that folder; SAVE needs a name; drives other than
' A: are refused as B: is; MM.INFO(EXISTS) of a refused name is 0; PAUSE of
' NaN is refused; arrays have at most six dimensions.
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
MKDIR "sub"
OPEN "sub/in.txt" FOR OUTPUT AS #1 : PRINT #1, "x" : CLOSE #1
FILES "sub/*"
FILES "sub\*.txt"
PRINT DIR$("sub/*")
DIM name$(2) = ("", "A:/", "sub/")
FOR i = 0 TO 2
  ON ERROR SKIP
  SAVE name$(i)
  try "SAVE " + CHR$(34) + name$(i) + CHR$(34)
NEXT
PRINT "hidden .bas made:"; MM.INFO(EXISTS FILE ".bas"); MM.INFO(EXISTS FILE "sub/.bas")
DIM drive$(3) = ("C:x", "z:/y.txt", "B:q", "a:sub/in.txt")
FOR i = 0 TO 3
  ON ERROR SKIP
  OPEN drive$(i) FOR INPUT AS #2
  try "OPEN " + drive$(i)
  PRINT "  EXISTS FILE"; MM.INFO(EXISTS FILE drive$(i)); ", EXISTS DIR"; MM.INFO(EXISTS DIR drive$(i))
NEXT
CLOSE #2
PRINT "bad name:"; MM.INFO(EXISTS FILE "a*b")
FILES
nan = 1e308 * 10
nan = nan - nan
ON ERROR SKIP
PAUSE nan
try "PAUSE NaN"
ON ERROR SKIP
DIM cube(2, 2, 2, 2, 2, 2, 2)
try "DIM"
DIM flat(2, 2)
ON ERROR SKIP
REDIM flat(2, 2, 2, 2, 2, 2, 2)
try "REDIM"
