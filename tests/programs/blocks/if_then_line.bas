10 ' A bare line number after THEN or ELSE, run again and again: each run
20 ' jumps to the line it names, and a line that is not there fails each time.
30 n% = 0
40 FOR i% = 1 TO 4
50   IF i% AND 1 THEN 70 ELSE 80
60   PRINT "never"
70   n% = n% + 1
80   n% = n% + 10
90 NEXT i%
100 PRINT n%
110 ON ERROR IGNORE
120 FOR i% = 1 TO 2
130   IF i% THEN 999
140   PRINT MM.ERRMSG$
150   IF i% = 0 THEN PRINT "no" ELSE 995
160   PRINT MM.ERRMSG$
170 NEXT i%
