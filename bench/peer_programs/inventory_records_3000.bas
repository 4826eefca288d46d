' A shop's stock kept as records in a TYPE: each item's code, quantity, price
' and name, sorted by stock value with a shell sort that swaps whole records
' field by field, then listed into a checksum.
TYPE item
  code AS INTEGER
  qty AS INTEGER
  price AS INTEGER
  name AS STRING LENGTH 12
END TYPE
n% = 3000
DIM stock(n%) AS item
seed% = 12345 : c% = 0
FOR pass% = 1 TO 6
  FOR i% = 1 TO n%
    seed% = (seed% * 1103 + 12345) MOD 65521
    stock(i%).code = 1000 + i%
    stock(i%).qty = seed% MOD 200
    stock(i%).price = 50 + (seed% \ 7) MOD 5000
    stock(i%).name = "item" + STR$(seed% MOD 997)
  NEXT i%
  gap% = n% \ 2
  DO WHILE gap% > 0
    FOR i% = gap% + 1 TO n%
      j% = i%
      DO WHILE j% > gap%
        a% = j% - gap%
        IF stock(a%).qty * stock(a%).price <= stock(j%).qty * stock(j%).price THEN
          j% = 0
        ELSE
          t% = stock(a%).code : stock(a%).code = stock(j%).code : stock(j%).code = t%
          t% = stock(a%).qty : stock(a%).qty = stock(j%).qty : stock(j%).qty = t%
          t% = stock(a%).price : stock(a%).price = stock(j%).price : stock(j%).price = t%
          s$ = stock(a%).name : stock(a%).name = stock(j%).name : stock(j%).name = s$
          j% = a%
        ENDIF
      LOOP
    NEXT i%
    gap% = gap% \ 2
  LOOP
  FOR i% = 1 TO n%
    c% = (c% * 31 + stock(i%).code + ASC(RIGHT$(stock(i%).name, 1))) MOD 1000003
  NEXT i%
NEXT pass%
PRINT c%
