' Invoices priced from a DATA table: every line of an order is looked up
' by its code with RESTORE and READ, and taxed by the band it reads.
total% = 0 : lines% = 0 : namelen% = 0
FOR order% = 1 TO 30000
  items% = order% MOD 4 + 1
  FOR it% = 1 TO items%
    code% = (order% * 7 + it% * 5) MOD 12 + 1
    qty% = (order% + it%) MOD 5 + 1
    RESTORE prices
    DO
      READ c%, name$, pence%, band%
    LOOP UNTIL c% = code%
    cost% = pence% * qty%
    IF band% = 1 THEN cost% = cost% + cost% \ 5
    IF band% = 2 THEN cost% = cost% + cost% \ 20
    total% = total% + cost%
    namelen% = namelen% + LEN(name$)
    lines% = lines% + 1
  NEXT it%
NEXT order%
PRINT total% + lines% + namelen%
END

prices:
DATA 1, "Tea", 150, 0
DATA 2, "Coffee", 240, 0
DATA 3, "Biscuits", 99, 1
DATA 4, "Milk", 65, 0
DATA 5, "Batteries", 399, 1
DATA 6, "Newspaper", 180, 0
DATA 7, "Light bulb", 250, 1
DATA 8, "Gas bill", 4200, 2
DATA 9, "Soap", 120, 1
DATA 10, "Bread", 145, 0
DATA 11, "Stamps", 85, 0
DATA 12, "Candles", 310, 1
