' A four-channel data logger: each new reading goes into its channel's row
' of a table; the row is taken out with MATH SLICE, turned into units with
' MATH SCALE and MATH ADD, and one value of it goes into a running checksum.
DIM t(3, 15), v(15), u(15)
c% = 0
FOR n% = 1 TO 20000
  ch% = n% AND 3
  t(ch%, n% AND 15) = (n% * 37) MOD 1024
  MATH SLICE t(), ch%, , v()
  MATH SCALE v(), 0.5, u()
  MATH ADD u(), -100, u()
  c% = (c% + INT(u(n% AND 15))) AND &HFFFFFF
NEXT
PRINT c%
