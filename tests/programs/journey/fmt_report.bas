' price list with formatting
DIM item$(3), price(3)
item$(1) = "Apple" : price(1) = 0.5
item$(2) = "Bread" : price(2) = 2.25
item$(3) = "Cheese" : price(3) = 12
total = 0
FOR i = 1 TO 3
  PRINT item$(i); TAB(10); STR$(price(i), 4, 2)
  total = total + price(i)
NEXT i
PRINT "Total"; TAB(10); STR$(total, 4, 2)
PRINT FORMAT$(total, "%8.3f|")
PRINT FORMAT$(-42, "%05d"), FORMAT$(255, "%x")
PRINT 1; 2; -3
PRINT "a", "b"
PRINT 1/3, 0.1 + 0.2
PRINT STR$(5, -3); "|"; STR$(-5, 4, 0, "0")
PRINT HEX$(255, 4); " "; BIN$(5, 8); " "; OCT$(8); " "; BASE$(36, 35)
PRINT FORMAT$(1E6); " "; FORMAT$(0.00001); " "; FORMAT$(5, "100%%")
PRINT STR$(12345, 0, -2)
