' Integers are held exactly in 64 bits; + - * between integers stay exact
a% = &H7FFFFFFFFFFFFFFF : PRINT a%, a% - 1, HEX$(a%)
x% = 123456789 : PRINT x% * x%, 123456789 * 123456789
PRINT 9007199254740993, 9007199254740993 - 1, -9223372036854775807 - 1
' leaving the 64-bit range makes a float, as does "/" and a float operand
PRINT a% + 1, a% * 2, 7 / 2, 9007199254740993 + 0.5
' the integer operators keep every bit
b% = &H123456789ABCDEF0
PRINT HEX$(b% AND &HFFFFFFFF00000000), HEX$(b% OR 1), HEX$(b% XOR b%), HEX$(b% >> 4), HEX$(1 << 63)
PRINT b% \ 16, b% MOD 1000, a% \ -1, (-a% - 1) \ -1
' comparisons are exact, also an integer against a float beyond 2^53
PRINT 9007199254740993 = 9007199254740992, 9007199254740993 > 2^53, 2^53 < 9007199254740993
' variables, elements, INC, FOR, functions and conversions
DIM INTEGER q%(2)
q%(1) = &H7FFFFFFFFFFFFFFE : INC q%(1) : PRINT q%(1)
FOR i% = 9007199254740990 TO 9007199254740993 : PRINT i%; : NEXT : PRINT
PRINT VAL("9007199254740993"), VAL("&HFFFFFFFFFFFFFFFF"), STR$(9007199254740993)
PRINT MAX(9007199254740993, 1), MIN(-9007199254740993, 0), ABS(-9223372036854775807), INT(9007199254740993)
PRINT STR2BIN(INT64, BIN2STR$(INT64, &H7FFFFFFFFFFFFFF1)), BIT(b%, 60), BIT(a%, 63)
DIM INTEGER s%(2) = (9007199254740993, 9007199254740992, 9007199254740994)
SORT s%() : PRINT s%(0), s%(1), s%(2)
' a float into an integer variable rounds halves away from zero
c% = 2.5 : d% = -2.5 : PRINT c%, d%
ON ERROR SKIP
c% = 1E30
PRINT MM.ERRMSG$, c%
