' A PORT whose count or value reads PORT again: each keeps its own pins.
SETPIN GP4, DOUT : SETPIN GP5, DOUT : SETPIN GP6, DOUT
FOR i = 0 TO 5
  PORT(GP4, 3) = PORT(GP4, 3) + 1
  PRINT PORT(GP4, 3); PORT(GP4, PORT(GP4, 1) + 1); PORT(GP5, 2, GP4, PORT(GP6, 1) + 1)
NEXT i
PORT(GP4, PORT(GP5, 1) + 2) = 0
PRINT PORT(GP4, 3)
