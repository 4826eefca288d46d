a = 1 : b = 1
x = a = b
PRINT x; (a < b) = 0; a = b AND b = 1
x = a = b = 0
PRINT x; a = b = 1; 3 > 2 > 1
