' Without a panel CLS does nothing and drawing says what is missing.
CLS
COLOUR RGB(RED), RGB(BLUE)
PRINT MM.HRES; MM.DISPLAY
BOX 0, 0, 10, 10
