PRINT "a:b" : x = 1 ' note
10 start: y = 2
DATA 1, "two", 3
