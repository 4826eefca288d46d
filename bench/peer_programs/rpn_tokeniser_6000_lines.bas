DIM prog$(4), st%(31)
prog$(0) = "12 7 + 3 * DUP 5 - SWAP DROP 100 MOD"
prog$(1) = "4 dup * dup * 9 swap - 77 +"
prog$(2) = "  31 41 59 26 + + + 2 *  "
prog$(3) = "8 dup dup * * 1000 mod 5 swap over drop +"
prog$(4) = "250 9 mod 6 * 17 - 3 + nop"
c% = 0 : bad% = 0
FOR r% = 1 TO 6000
  s$ = prog$(r% MOD 5) + " "
  sp% = 0 : t$ = ""
  FOR k% = 1 TO LEN(s$)
    ch$ = MID$(s$, k%, 1)
    ' A token is a run of characters up to a space, its letters made lower case.
    SELECT CASE ch$
      CASE IS <= " "
        IF t$ <> "" THEN runword
        t$ = ""
      CASE "A" TO "Z"
        t$ = t$ + CHR$(ASC(ch$) + 32)
      CASE ELSE
        t$ = t$ + ch$
    END SELECT
  NEXT k%
  c% = (c% * 31 + st%(sp%) + sp%) MOD 1000003
NEXT r%
PRINT c% + bad%

' Runs the token t$ on the stack st%(1) to st%(sp%).
SUB runword
  SELECT CASE t$
    CASE "+"
      st%(sp% - 1) = st%(sp% - 1) + st%(sp%) : sp% = sp% - 1
    CASE "-"
      st%(sp% - 1) = st%(sp% - 1) - st%(sp%) : sp% = sp% - 1
    CASE "*"
      st%(sp% - 1) = (st%(sp% - 1) * st%(sp%)) MOD 10007 : sp% = sp% - 1
    CASE "mod"
      st%(sp% - 1) = st%(sp% - 1) MOD st%(sp%) : sp% = sp% - 1
    CASE "dup"
      st%(sp% + 1) = st%(sp%) : sp% = sp% + 1
    CASE "over"
      st%(sp% + 1) = st%(sp% - 1) : sp% = sp% + 1
    CASE "swap"
      x% = st%(sp%) : st%(sp%) = st%(sp% - 1) : st%(sp% - 1) = x%
    CASE "drop"
      sp% = sp% - 1
    CASE "0" TO "9"
      st%(sp% + 1) = VAL(t$) : sp% = sp% + 1
    CASE ELSE
      bad% = bad% + 1
  END SELECT
END SUB
