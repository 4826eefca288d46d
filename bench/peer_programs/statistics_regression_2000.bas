' Float statistics over arrays as a science class computes them: the mean,
' variance and standard deviation, a least-squares line, the correlation and
' the residuals, with SQR, ABS and INT.
n% = 2000
DIM x(n%), y(n%)
seed% = 1 : c% = 0
FOR pass% = 1 TO 100
  FOR i% = 1 TO n%
    seed% = (seed% * 75 + 74) MOD 65537
    x(i%) = i% / 10
    y(i%) = 3.5 * x(i%) + (seed% MOD 1000) / 100 - 5
  NEXT i%
  sx = 0 : sy = 0
  FOR i% = 1 TO n% : sx = sx + x(i%) : sy = sy + y(i%) : NEXT i%
  mx = sx / n% : my = sy / n%
  sxx = 0 : sxy = 0 : syy = 0
  FOR i% = 1 TO n%
    dx = x(i%) - mx : dy = y(i%) - my
    sxx = sxx + dx * dx : sxy = sxy + dx * dy : syy = syy + dy * dy
  NEXT i%
  slope = sxy / sxx : icept = my - slope * mx
  sd = SQR(syy / (n% - 1))
  r = sxy / SQR(sxx * syy)
  worst = 0 : far% = 0
  FOR i% = 1 TO n%
    e = ABS(y(i%) - (icept + slope * x(i%)))
    IF e > worst THEN worst = e
    IF e > sd THEN far% = far% + 1
  NEXT i%
  c% = (c% + INT(slope * 1000) + INT(icept * 1000) + INT(sd * 1000) + INT(r * 1000) + INT(worst * 1000) + far%) MOD 1000003
NEXT pass%
PRINT c%
