' A STATIC variable is kept under its routine's name and its own together,
' which may have at most 31 characters, type suffixes not counted: 16 and 15
' pass, 25 and 16 do not.
count.the.things%
count.the.things%
this_routine_name_is_long
SUB count.the.things%
  STATIC n12345678901234%
  n12345678901234% = n12345678901234% + 1
  PRINT n12345678901234%
END SUB
SUB this_routine_name_is_long
  STATIC ok
  STATIC counter_too_long
  PRINT "not here"
END SUB
