' Numbers written out in English words and as Roman numerals, each Roman
' numeral read back to check it, all by small string and number FUNCTIONs.
DIM ones$(19), tens$(9)
FOR i% = 0 TO 19 : READ ones$(i%) : NEXT i%
FOR i% = 0 TO 9 : READ tens$(i%) : NEXT i%
c% = 0 : bad% = 0
FOR n% = 1 TO 20000
  w$ = words$(n% * 37 + 11)
  k% = n% MOD 3999 + 1
  r$ = roman$(k%)
  IF fromroman%(r$) <> k% THEN bad% = bad% + 1
  c% = mix%(c%, LEN(w$) + ASC(w$) * 7 + LEN(r$) * 3)
  c% = mix%(c%, digitsum%(n%))
NEXT n%
PRINT c% + bad%
END

DATA "zero", "one", "two", "three", "four", "five", "six", "seven", "eight"
DATA "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen"
DATA "sixteen", "seventeen", "eighteen", "nineteen"
DATA "", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy"
DATA "eighty", "ninety"

' n% (0 to 999999) in words, as "three thousand one hundred and six".
FUNCTION words$(n%)
  IF n% < 20 THEN words$ = ones$(n%) : EXIT FUNCTION
  IF n% < 100 THEN words$ = tens$(n% \ 10) + suffix$(n% MOD 10, "-") : EXIT FUNCTION
  IF n% < 1000 THEN words$ = ones$(n% \ 100) + " hundred" + joined$(n% MOD 100, " and ") : EXIT FUNCTION
  words$ = words$(n% \ 1000) + " thousand" + joined$(n% MOD 1000, " ")
END FUNCTION

' A units word after sep$, or nothing for a zero.
FUNCTION suffix$(d%, sep$)
  IF d% = 0 THEN suffix$ = "" ELSE suffix$ = sep$ + ones$(d%)
END FUNCTION

' The words of a remainder after sep$, or nothing for a zero.
FUNCTION joined$(n%, sep$)
  IF n% = 0 THEN joined$ = "" ELSE joined$ = sep$ + words$(n%)
END FUNCTION

' n% (1 to 3999) as a Roman numeral.
FUNCTION roman$(n%)
  roman$ = digit$(n% \ 1000, "M", "", "") + digit$((n% \ 100) MOD 10, "C", "D", "M") + digit$((n% \ 10) MOD 10, "X", "L", "C") + digit$(n% MOD 10, "I", "V", "X")
END FUNCTION

' One decimal digit in Roman letters: its one, five and ten.
FUNCTION digit$(d%, one$, five$, ten$)
  IF d% = 9 THEN digit$ = one$ + ten$ : EXIT FUNCTION
  IF d% = 4 THEN digit$ = one$ + five$ : EXIT FUNCTION
  IF d% >= 5 THEN digit$ = five$ + STRING$(d% - 5, one$) ELSE digit$ = STRING$(d%, one$)
END FUNCTION

' A Roman numeral's value, read from the right.
FUNCTION fromroman%(r$)
  LOCAL i%, v%, t%, p%
  t% = 0 : p% = 0
  FOR i% = LEN(r$) TO 1 STEP -1
    v% = letter%(MID$(r$, i%, 1))
    IF v% < p% THEN t% = t% - v% ELSE t% = t% + v% : p% = v%
  NEXT i%
  fromroman% = t%
END FUNCTION

' The value of one Roman letter.
FUNCTION letter%(c$)
  letter% = VAL(MID$("1    5    10   50   100  500  1000 ", INSTR("IVXLCDM", c$) * 5 - 4, 5))
END FUNCTION

' The sum of n%'s decimal digits.
FUNCTION digitsum%(n%)
  IF n% < 10 THEN digitsum% = n% ELSE digitsum% = n% MOD 10 + digitsum%(n% \ 10)
END FUNCTION

' A running checksum.
FUNCTION mix%(a%, b%)
  mix% = (a% * 31 + b%) MOD 1000003
END FUNCTION
