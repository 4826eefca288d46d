' Exam marks to grades with an IF / ELSEIF chain, and incomes to tax with
' SELECT CASE on ranges, as a teacher's or a clerk's program would.
seed% = 7 : points% = 0 : tax% = 0 : top% = 0
FOR s% = 1 TO 200000
  seed% = (seed% * 75 + 74) MOD 65537
  mark% = seed% MOD 101
  IF mark% >= 85 THEN
    g% = 5 : top% = top% + 1
  ELSEIF mark% >= 70 THEN
    g% = 4
  ELSEIF mark% >= 55 THEN
    g% = 3
  ELSEIF mark% >= 40 THEN
    g% = 2
  ELSE
    g% = 1
  ENDIF
  points% = points% + g%
  income% = seed% * 3
  SELECT CASE income%
    CASE IS < 12570
      t% = 0
    CASE 12570 TO 50270
      t% = (income% - 12570) \ 5
    CASE 50271 TO 125140
      t% = 7540 + (income% - 50270) * 2 \ 5
    CASE ELSE
      t% = 37488 + (income% - 125140) * 9 \ 20
  END SELECT
  tax% = tax% + t% \ 10
NEXT s%
PRINT points% + tax% + top%
