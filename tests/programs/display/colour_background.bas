' COLOUR without a background sets the background to black, whatever it
' was: CLS and TEXT then use black.
COLOUR RGB(WHITE), RGB(BLUE)
CLS
PRINT HEX$(PIXEL(5, 5))
COLOUR RGB(YELLOW)
CLS
PRINT HEX$(PIXEL(5, 5))
TEXT 0, 0, " "
PRINT HEX$(PIXEL(1, 1))
