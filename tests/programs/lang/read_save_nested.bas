' READ SAVE and READ RESTORE nest: each RESTORE goes back to the latest SAVE
' not yet taken back, so routines that read tables of their own can call
' each other.
SUB Inner
  READ SAVE
  RESTORE inner_data
  READ a$ : PRINT "inner "; a$
  READ RESTORE
END SUB
SUB Outer
  READ SAVE
  RESTORE outer_data
  READ a$ : PRINT "outer "; a$
  Inner
  READ a$ : PRINT "outer "; a$
  READ RESTORE
END SUB
READ n : PRINT n
Outer
READ n : PRINT n
FOR k = 1 TO 64 : READ SAVE : NEXT
ON ERROR SKIP
READ SAVE
PRINT MM.ERRMSG$
FOR k = 1 TO 64 : READ RESTORE : NEXT
READ RESTORE
DATA 1, 2
outer_data: DATA "o1", "o2"
inner_data: DATA "i1"
