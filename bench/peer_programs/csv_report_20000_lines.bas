' A CSV report written to a file line by line with PRINT #, then read back
' with LINE INPUT # until EOF: each line split at its commas with INSTR and
' MID$, and its columns totalled.
OPEN "report.csv" FOR OUTPUT AS #1
FOR r% = 1 TO 20000
  qty% = (r% * 37) MOD 250 + 1
  price% = (r% * 13) MOD 990 + 10
  PRINT #1, "item" + STR$(r% MOD 97) + "," + STR$(qty%) + "," + STR$(price%) + "," + STR$(qty% * price%)
NEXT r%
CLOSE #1
OPEN "report.csv" FOR INPUT AS #1
n% = 0 : tq% = 0 : tp% = 0 : tv% = 0
DO WHILE NOT EOF(#1)
  LINE INPUT #1, l$
  a% = INSTR(l$, ",") : b% = INSTR(a% + 1, l$, ",") : c% = INSTR(b% + 1, l$, ",")
  tq% = tq% + VAL(MID$(l$, a% + 1, b% - a% - 1))
  tp% = tp% + VAL(MID$(l$, b% + 1, c% - b% - 1))
  tv% = (tv% + VAL(MID$(l$, c% + 1))) MOD 1000003
  n% = n% + 1
LOOP
CLOSE #1
PRINT (n% * 7 + tq% * 3 + tp% + tv%) MOD 1000003
