' integer and float arithmetic a user meets
a% = 7 : b% = -7
PRINT a% \ 2, b% \ 2, 7.5 \ 2, b% MOD 2, 2.5 MOD 2
PRINT 2 ^ 10, 10 / 4, -2 ^ 2
PRINT &HFF, &B1010, &O17, &HFF AND &H0F, 5 OR 2, 6 XOR 3
PRINT 1 << 4, 256 >> 2, NOT 0
PRINT INT(-2.5), FIX(-2.5), CINT(-2.5), CINT(2.5), SGN(-3)
PRINT 1E15, 999999999999999, 1E-11, 2.5E-11
PRINT 0.1 + 0.2 = 0.3, "abc" < "abd", "B" < "a"
PRINT SQR(2), ATAN2(1, 1) * 4, PI
PRINT MAX(3, 7, 7, 1), MIN(2), ABS(-4.25)
PRINT RAD(180), DEG(PI / 2), EXP(1)
n% = 2.5 : m% = 3.5 : q% = -2.5
PRINT n%, m%, q%
PRINT 9223372036854775807
PRINT FORMAT$(1234.5), FORMAT$(0.0001), FORMAT$(3.14159, "%.2f"), FORMAT$(1.5, "%e")
PRINT FORMAT$(42, "%5d"); "|"; FORMAT$(42, "%-5d|"); FORMAT$(7, "n=%d%%")
PRINT FORMAT$(2/3, "%g"), FORMAT$(123456789, "%G"), FORMAT$(0.5, "%+.1f")
PRINT BIT(5, 0), BIT(5, 1), BIT(-1, 63)
PRINT 5 \ 0.4
