' The Mandelbrot set on a 160 x 80 grid of points, as a text plot would
' draw it: the iterations of every point are added up.
w% = 160 : h% = 80
total% = 0 : inside% = 0
FOR py = 0 TO h% - 1
  ci = -1.2 + py * 2.4 / h%
  FOR px = 0 TO w% - 1
    cr = -2.1 + px * 3.0 / w%
    zr = 0 : zi = 0 : n% = 0
    DO WHILE n% < 150 AND zr * zr + zi * zi < 4
      t = zr * zr - zi * zi + cr
      zi = 2 * zr * zi + ci
      zr = t
      n% = n% + 1
    LOOP
    IF n% = 150 THEN inside% = inside% + 1
    total% = total% + n%
  NEXT px
NEXT py
PRINT total% + inside% * 1000
