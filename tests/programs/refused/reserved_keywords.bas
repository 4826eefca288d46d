' The keywords the boards reserve (THEN, ELSE, GOTO, GOSUB, TO, STEP, FOR,
' WHILE, UNTIL, LOAD, MOD, NOT, AND, OR, XOR, AS) are no names: reading one
' as a variable is refused as storing to it is, with a suffix too; as words
' of their statements and operators they work as ever.
ON ERROR SKIP : PRINT step : PRINT MM.ERRMSG$
ON ERROR SKIP : PRINT 1 + until : PRINT MM.ERRMSG$
ON ERROR SKIP : PRINT or$ : PRINT MM.ERRMSG$
ON ERROR SKIP : INC gosub : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM INTEGER ok, then : PRINT MM.ERRMSG$
Keep
PRINT 7 MOD 4; NOT 0; 1 AND 3; 1 OR 2; 1 XOR 3
FOR k = 1 TO 5 STEP 2 : PRINT k; : NEXT : PRINT
DO WHILE k < 9 : k = k + 1 : LOOP : PRINT k
to! = 1

SUB Keep
  ON ERROR SKIP : STATIC else%
  PRINT MM.ERRMSG$
END SUB
