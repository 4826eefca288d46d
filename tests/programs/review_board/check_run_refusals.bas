' What the run refuses, found before it starts; a bracket one too many is
' only a warning.
DIM a%, x, y
x = PEEK(BYTE(a%) + 16) + PEEK(WORD(a%))
CIRCLE 10, 10
x = MM.INFO(nonsense)
a_name_of_thirty_two_characters2 = 1
IF (x > -1 AND y < 2)) THEN PRINT x
LINE (x - 1) * 8, (y - 1) * 8), 10, 10
DIM AS INTEGER n, m
SETPIN GP0, INTH, isr
SETPIN GP1, INTH, isr
SETPIN GP2, INTH, isr
SETPIN GP3, INTH, isr
SETPIN GP4, INTH, isr
SETPIN GP5, INTH, isr
SETPIN GP6, INTH, isr
SETPIN GP7, INTH, isr
SETPIN GP8, INTH, isr
SETPIN GP9, INTH, isr
SETPIN GP10, INTL, isr
SUB isr
END SUB
