' VAL of the texts a program most often reads back (short whole numbers)
' and of the forms beside them: integers stay exact, anything with a point
' or an exponent is a float.
DATA "42", " -42 ", "+7x", "007", "-0", "12.5", "3e2", "3E", "5.", "1 2", "- 5", ""
DATA "123456789012345678", "1234567890123456789", "9223372036854775807"
DATA "9223372036854775808", "&H10", "abc", "12e+1", "  8  "
FOR i = 1 TO 20
  READ t$
  v = VAL(t$)
  PRINT "["; t$; "]"; VAL(t$); VAL(t$) + 1; VAL(t$) \ 1; " "; STR$(VAL(t$) * 10)
NEXT i
