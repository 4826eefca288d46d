' TRACE LIST: the most recent lines, oldest first
x = 1
y = 2
z = 3
TRACE LIST 3
TRACE LIST 2.5
a = 1 : b = 2 : c = 3
TRACE LIST 2
DO : n = n + 1 : LOOP UNTIL n = 3
TRACE LIST 5
