' A shop simulation in the old style: a day's customers, each one handled
' by GOSUBs to labelled routines and decided by single-line IFs.
seed% = 12345
stock% = 500 : cash% = 0 : lost% = 0 : orders% = 0 : served% = 0
FOR day% = 1 TO 10000
  GOSUB newday
  FOR c% = 1 TO 20
    GOSUB rand
    kind% = r% MOD 5
    IF kind% = 0 THEN GOSUB sale
    IF kind% = 1 THEN GOSUB sale : GOSUB sale
    IF kind% = 2 THEN GOSUB refund
    IF kind% >= 3 THEN GOSUB browse
  NEXT c%
  IF stock% < 100 THEN GOSUB restock
NEXT day%
PRINT cash% + stock% * 7 + lost% * 3 + orders% + served%
END

newday:
  price% = 10 + day% MOD 7
  IF day% MOD 30 = 0 THEN price% = price% - 3
  RETURN

rand:
  seed% = (seed% * 75 + 74) MOD 65537
  r% = seed%
  RETURN

sale:
  IF stock% = 0 THEN lost% = lost% + 1 : RETURN
  stock% = stock% - 1 : cash% = cash% + price% : served% = served% + 1
  GOSUB rand
  IF r% MOD 10 = 0 THEN cash% = cash% - 2
  RETURN

refund:
  GOSUB rand
  IF r% MOD 3 = 0 THEN stock% = stock% + 1 : cash% = cash% - price% ELSE served% = served% + 1
  RETURN

browse:
  GOSUB rand
  IF r% MOD 7 = 0 THEN GOSUB sale
  RETURN

restock:
  orders% = orders% + 1
  cash% = cash% - 400 * 6
  stock% = stock% + 400
  RETURN
