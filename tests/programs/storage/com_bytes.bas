' A serial port carries bytes: what is typed in UTF-8 arrives as its bytes,
' and every byte the program sends leaves unchanged.
SETPIN GP1, GP0, COM1
OPEN "COM1:9600" AS #1
PRINT #1, CHR$(200) + "→" + CHR$(255)
LINE INPUT #1, l$
PRINT LEN(l$); ASC(l$); ASC(RIGHT$(l$, 1))
CLOSE #1
