' A drawing command or a pin write whose argument runs a FUNCTION that
' draws and writes pins itself reads the rest of its own statement after
' it: in a loop, in both parts of a single-line IF, with blanks after it
' and under EXECUTE.
SETPIN GP2, DOUT : SETPIN GP3, DOUT
FUNCTION dot%(x%)
  PIXEL x%, 1, RGB(RED)
  LINE 0, 0, x%, 2, 1, RGB(YELLOW)
  PIN(GP3) = x% AND 1
  dot% = x% + 1
END FUNCTION
FOR i% = 1 TO 3
  PIXEL dot%(i%), 5, RGB(BLUE)   
  IF i% = 2 THEN BOX dot%(i% + 10), 6, 3, dot%(1), 1, RGB(GREEN) ELSE CIRCLE 40, dot%(30), dot%(4), 1, , RGB(CYAN)
  EXECUTE "PIXEL dot%(20), 7, RGB(WHITE)"
  PIN(GP2) = dot%(i%) AND 1
  PRINT HEX$(PIXEL(i% + 1, 5)); " "; HEX$(PIXEL(i%, 1)); " "; HEX$(PIXEL(21, 7)); " "; HEX$(PIXEL(13, 6));
  PRINT " "; HEX$(PIXEL(40, 26)); " "; PIN(GP2); PIN(GP3)
NEXT
