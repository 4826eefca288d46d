' Under OPTION EXPLICIT a name that was never declared is refused, also as an argument
OPTION EXPLICIT
DIM a
SUB setit(x)
  x = 5
END SUB
setit a
PRINT a
setit b
