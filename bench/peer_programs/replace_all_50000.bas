' A FUNCTION that replaces every occurrence of one text by another with
' INSTR, MID$ and concatenation, applied line after line as a mail merge or
' a text filter does.
DIM para$(7)
para$(0) = "the cat sat on the mat with the hat"
para$(1) = "at the start of the day the rat ate"
para$(2) = "that is the thing about the bat"
para$(3) = "a fat cat and a thin cat chat"
para$(4) = "the end of the path at the gate"
para$(5) = "mathematics at the theatre, then tea"
para$(6) = "what the matter is, nobody can say"
para$(7) = "there, then, the other, thereafter"
c% = 0
FOR i% = 1 TO 50000
  s$ = para$(i% MOD 8)
  s$ = replace$(s$, "the", "a")
  s$ = replace$(s$, "at", "og")
  s$ = replace$(s$, " ", "  ")
  c% = (c% * 7 + LEN(s$) + ASC(MID$(s$, i% MOD LEN(s$) + 1, 1))) MOD 1000003
NEXT i%
PRINT c%

' s$ with every occurrence of pat$ replaced by rep$, left to right.
FUNCTION replace$(s$, pat$, rep$)
  LOCAL r$, p%, q%
  r$ = "" : p% = 1
  q% = INSTR(p%, s$, pat$)
  DO WHILE q% > 0
    r$ = r$ + MID$(s$, p%, q% - p%) + rep$
    p% = q% + LEN(pat$)
    q% = INSTR(p%, s$, pat$)
  LOOP
  replace$ = r$ + MID$(s$, p%)
END FUNCTION
