' Dates as a diary program computes them with MOD and integer division: a
' day number turned into its calendar date, that date back into its day
' number, the weekday and whether the year is a leap year.
c% = 0 : bad% = 0
FOR i% = 0 TO 150000
  jd% = 2400000 + i% * 3
  a% = jd% + 32044
  b% = (4 * a% + 3) \ 146097
  cc% = a% - (146097 * b%) \ 4
  d% = (4 * cc% + 3) \ 1461
  e% = cc% - (1461 * d%) \ 4
  m% = (5 * e% + 2) \ 153
  dd% = e% - (153 * m% + 2) \ 5 + 1
  mo% = m% + 3 - 12 * (m% \ 10)
  yr% = 100 * b% + d% - 4800 + m% \ 10
  a% = (14 - mo%) \ 12
  yy% = yr% + 4800 - a%
  mm% = mo% + 12 * a% - 3
  j2% = dd% + (153 * mm% + 2) \ 5 + 365 * yy% + yy% \ 4 - yy% \ 100 + yy% \ 400 - 32045
  IF j2% <> jd% THEN bad% = bad% + 1
  wd% = (jd% + 1) MOD 7
  leap% = 0
  IF yr% MOD 4 = 0 AND (yr% MOD 100 <> 0 OR yr% MOD 400 = 0) THEN leap% = 1
  c% = (c% * 3 + dd% + mo% * 31 + yr% + wd% * 7 + leap%) MOD 1000003
NEXT i%
PRINT c% + bad% * 1000
