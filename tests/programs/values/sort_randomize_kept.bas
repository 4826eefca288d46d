' SORT and RANDOMIZE run twice at each place: the second run from what the
' first one kept, with the same results and refusals.
DIM a%(5), s$(3), ix%(5), f!(4), m%(2, 2), t$(5)
FUNCTION first%()
  first% = 2
END FUNCTION
FOR pass% = 1 TO 2
  PRINT "pass"; pass%
  RESTORE nums
  FOR k% = 0 TO 5 : READ a%(k%) : NEXT
  SORT a%()
  FOR k% = 0 TO 5 : PRINT a%(k%); : NEXT : PRINT
  RESTORE nums
  FOR k% = 0 TO 5 : READ a%(k%) : NEXT
  SORT a%(), ix%(), 1, first%(), 3
  FOR k% = 0 TO 5 : PRINT a%(k%); ix%(k%); : NEXT : PRINT
  s$(0) = "pear" : s$(1) = "Apple" : s$(2) = "fig" : s$(3) = "apple"
  SORT s$(), , 2
  PRINT s$(0); " "; s$(1); " "; s$(2); " "; s$(3)
  SORT s$(), , , 1
  PRINT s$(0); " "; s$(1); " "; s$(2); " "; s$(3)
  f!(0) = 2.5 : f!(1) = -1 : f!(2) = 0.5 : f!(3) = 9 : f!(4) = 3
  SORT f!(), ix%(), 0, 1, 3
  PRINT f!(0); f!(1); f!(2); f!(3); f!(4); ix%(1); ix%(2); ix%(3)
  RANDOMIZE 42 + pass% - pass%
  r1 = RND
  RANDOMIZE first%() * 21
  PRINT r1 = RND
  ON ERROR SKIP
  SORT m%()
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  SORT a%(), t$()
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  SORT a%(), , , 7
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  SORT a%(), , , 2, 5
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  SORT a%(), ix%(), , 2, 5
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  SORT nope%()
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  SORT a%(1)
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  SORT a%(), , 0, 0, 1 2
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  RANDOMIZE "seed"
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  RANDOMIZE 1, 2
  PRINT MM.ERRMSG$
NEXT pass%
END
nums:
DATA 5, -3, 12, 0, 7, 7
