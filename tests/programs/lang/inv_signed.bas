' INV takes the value on its right whatever its sign, as NOT does.
x = 1
PRINT INV -5; INV +5; INV - -5; 5 * INV -x; INV -x AND 7; NOT -x
y% = INV -1 : PRINT y%
inv% = 3 : PRINT inv%
inv = 4
