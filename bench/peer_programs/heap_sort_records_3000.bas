' Heap sort of stock records held in a structure array, by price: records
' made from a seed, sifted by a SUB with LOCALs, whole records swapped;
' then a checksum of the codes in their sorted order and of any out of order.
TYPE rec
  code AS INTEGER
  qty AS INTEGER
  price AS FLOAT
END TYPE
n% = 3000
DIM r(n%) AS rec, t AS rec
seed% = 11 : c% = 0 : bad% = 0
FOR pass% = 1 TO 4
  FOR i% = 1 TO n%
    seed% = (seed% * 1103 + 12345) MOD 65536
    r(i%).code = i% : r(i%).qty = seed% MOD 97 : r(i%).price = seed% / 256
  NEXT i%
  FOR i% = n% \ 2 TO 1 STEP -1 : Sift i%, n% : NEXT i%
  FOR e% = n% TO 2 STEP -1
    t = r(1) : r(1) = r(e%) : r(e%) = t
    Sift 1, e% - 1
  NEXT e%
  FOR i% = 1 TO n%
    IF i% > 1 THEN IF r(i%).price < r(i% - 1).price THEN bad% = bad% + 1
    c% = (c% * 31 + r(i%).code + r(i%).qty) MOD 1000003
  NEXT i%
NEXT pass%
PRINT c% + bad%

SUB Sift(s%, e%)
  LOCAL root%, child%
  root% = s%
  DO WHILE root% * 2 <= e%
    child% = root% * 2
    IF child% < e% THEN IF r(child% + 1).price > r(child%).price THEN child% = child% + 1
    IF r(root%).price >= r(child%).price THEN EXIT SUB
    t = r(root%) : r(root%) = r(child%) : r(child%) = t
    root% = child%
  LOOP
END SUB
