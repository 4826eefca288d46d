' STR$ with a width, decimals or a pad character keeps an integer whole:
' every one of its digits, n > 0 adding a point and n zeros; only a negative
' n (the exponent form) shows it as a float. Floats are shown as before.
PRINT "[" + STR$(1797440022123456, 17) + "]"
PRINT "[" + STR$(12345678901234567, 20, 0, "0") + "]"
PRINT "[" + STR$(1234567890123456789, 0, 0) + "]"
PRINT "[" + STR$(-1234567890123456789, 22) + "]"
PRINT "[" + STR$(9223372036854775807, -21, 0, "*") + "]"
PRINT "[" + STR$(-9223372036854775807 - 1, 0) + "]"
PRINT "[" + STR$(12345678901234567, 0, 2) + "]"
PRINT "[" + STR$(-42, 6, 3, "0") + "]"
PRINT "[" + STR$(42, -5) + "]"
PRINT "[" + STR$(0, 3, 1) + "]"
PRINT "[" + STR$(12345678901234567, 0, -3) + "]"
a% = 1234567890123
PRINT "[" + STR$(a% * 1000, 18, 0, "0") + "]"
' Floats: as before.
PRINT "[" + STR$(1797440022123456.0, 17) + "]"
PRINT "[" + STR$(12345678901234567.0, 20, 0, "0") + "]"
PRINT "[" + STR$(2.5, 6, 2) + "]"
