' A report built line by line: names padded with LEFT$, numbers of STR$
' right-aligned with RIGHT$, the pieces joined by concatenation, and each
' line folded into a checksum of its length and characters.
DIM nm$(7)
nm$(0) = "apples" : nm$(1) = "bananas" : nm$(2) = "cherries" : nm$(3) = "dates"
nm$(4) = "elderberries" : nm$(5) = "figs" : nm$(6) = "grapes" : nm$(7) = "honeydew melons"
pad$ = "                "
c% = 0 : total% = 0
FOR r% = 1 TO 60000
  qty% = (r% * 37) MOD 250 + 1
  price% = (r% * 13) MOD 990 + 10
  total% = (total% + qty% * price%) MOD 1000000
  line$ = LEFT$(nm$(r% AND 7) + pad$, 14) + RIGHT$(pad$ + STR$(qty%), 5)
  line$ = line$ + RIGHT$(pad$ + STR$(price%), 6) + RIGHT$(pad$ + STR$(qty% * price%), 9)
  IF r% MOD 100 = 0 THEN line$ = line$ + " *" + STR$(total%)
  c% = (c% * 7 + LEN(line$) + ASC(RIGHT$(line$, 1)) + ASC(MID$(line$, 17, 1))) MOD 1000003
NEXT r%
PRINT c%
