' ^ of two integers is an integer operation, exact to the last digit; a
' negative exponent or a float on either side gives a float, and so does an
' integer result beyond the 64-bit range.
PRINT 3 ^ 39
PRINT 10 ^ 15
PRINT 2 ^ 62; (-2) ^ 63; 0 ^ 0; (-1) ^ 1001; 7 ^ 1
a% = 3 : b% = 4 : PRINT a% ^ b%
PRINT 2 ^ -1; 2.0 ^ 3; 4 ^ 0.5
PRINT 2 ^ 64; 10 ^ 19
c% = 3 ^ 39 : PRINT c% - 4052555153018976266
