' LCD BACKLIGHT and CURSOR take ON, OFF, BLINK or a number, CURSOR a
' BLINK after its comma, and CLEAR and CLOSE nothing: read the same way,
' with the same errors in the same order, on every pass of a loop as on
' the first and under EXECUTE; the last pass leaves its state.
DIM e$(2)
e$(0) = "LCD CURSOR ON, FAST"
e$(1) = "LCD BACKLIGHT ON 1"
e$(2) = "LCD CLEAR 1"
FOR pass% = 1 TO 3
  LCD INIT GP2, GP3, GP4, GP5, GP6, GP7
  LCD BACKLIGHT OFF : LCD BACKLIGHT on : LCD BACKLIGHT pass% - 1
  LCD CURSOR ON, BLINK : LCD CURSOR BLINK : LCD CURSOR off : LCD CURSOR pass% * 2 - 1
  LCD 1, 1, "pass" + STR$(pass%)
  IF pass% < 3 THEN LCD CLEAR
  ON ERROR SKIP : LCD CURSOR ON, FAST : PRINT pass%; " [1: "; MM.ERRMSG$; "]";
  ON ERROR SKIP : LCD CURSOR ON BLINK : PRINT " [2: "; MM.ERRMSG$; "]";
  ON ERROR SKIP : LCD CURSOR ON, BLINK, 1 : PRINT " [3: "; MM.ERRMSG$; "]"
  ON ERROR SKIP : LCD BACKLIGHT "ON" : PRINT " [4: "; MM.ERRMSG$; "]";
  ON ERROR SKIP : LCD BACKLIGHT : PRINT " [5: "; MM.ERRMSG$; "]";
  ON ERROR SKIP : LCD BACKLIGHT 1 / 0 : PRINT " [6: "; MM.ERRMSG$; "]";
  ON ERROR SKIP : LCD CLEAR pass% : PRINT " [7: "; MM.ERRMSG$; "]";
  ON ERROR SKIP : LCD INIT GP2, GP3 : PRINT " [8: "; MM.ERRMSG$; "]";
  ON ERROR SKIP : EXECUTE e$(pass% - 1) : PRINT " [9: "; MM.ERRMSG$; "]"
  IF pass% < 3 THEN LCD CLOSE
NEXT pass%
ON ERROR SKIP : LCD CLOSE 1 : PRINT "[10: "; MM.ERRMSG$; "]"
