OPTION EXPLICIT
DIM count = 1
count = count + 1
PRINT count
total = 5
