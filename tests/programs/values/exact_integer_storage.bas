' Integers beyond 2^53 keep every bit through simulated memory, packing and saved variables
a% = &H7FFFFFFFFFFFFFF1
PRINT HEX$(PEEK(INTEGER VARADDR a%))
POKE INTEGER VARADDR a%, &H7FFFFFFFFFFFFFF3 : PRINT HEX$(a%)
POKE BYTE VARADDR a%, &HF5 : PRINT HEX$(a%)
DIM INTEGER bytes%(7), word%(0)
FOR i = 0 TO 7 : bytes%(i) = &HF0 + i : NEXT
MEMORY PACK bytes%(), word%(), 8, 8
PRINT HEX$(word%(0))
MEMORY UNPACK word%(), bytes%(), 8, 8
PRINT HEX$(bytes%(7))
VAR SAVE a%
a% = 0
VAR RESTORE
PRINT HEX$(a%)
' a typed answer keeps every digit in an integer variable
INPUT "n"; n%
PRINT n%, n% - 1
