' inventory with parallel arrays, by-reference elements and nested blocks
OPTION DEFAULT INTEGER
DIM qty(5), name$(5) LENGTH 16
DIM FLOAT price(5)
CONST TAXPCT = 20
SUB Restock(q, amount)
  q = q + amount
END SUB
SUB SwapNames(a$, b$)
  LOCAL t$ = a$
  a$ = b$ : b$ = t$
END SUB
FUNCTION Value!(i)
  Value! = qty(i) * price(i) * (100 + TAXPCT) / 100
END FUNCTION
FOR i = 1 TO 5
  READ name$(i), qty(i), price(i)
NEXT
DATA "bolt", 100, 0.05, "nut", 250, 0.02, "washer", 0, 0.01
DATA "gear: small", 7, 3.5, "belt ; long", 2, 12.25
Restock qty(3), 40
Restock qty(4), 2.6
SwapNames name$(1), name$(2)
x = 7 / 2
PRINT "x="; x; " qty3="; qty(3); " qty4="; qty(4)
total! = 0
FOR i = 1 TO 5
  SELECT CASE qty(i)
    CASE 0
      PRINT name$(i); ": out of stock"
    CASE IS < 10
      PRINT name$(i); ": low ("; qty(i); ")"
      DO
        qty(i) = qty(i) + 5
        IF qty(i) >= 10 THEN EXIT DO
      LOOP
    CASE ELSE
      PRINT name$(i); ": ok" ' fine
  END SELECT
  total! = total! + Value!(i)
NEXT i
PRINT "value"; STR$(total!, 0, 2); " REM not a comment"
PRINT qty(4), qty(5)
REM done
name$(1) = "a much longer name here"
