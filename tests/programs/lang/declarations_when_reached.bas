' A DIM takes effect when the run reaches it, as on the board: it meets a
' name an assignment or a reading has already made, and one the run never
' reaches declares nothing. An OPTION after END sets nothing either.
x = 1
ON ERROR SKIP : DIM x
PRINT MM.ERRMSG$
IF y = 0 THEN PRINT "y read"
ON ERROR SKIP : DIM y
PRINT MM.ERRMSG$
GOTO done
DIM later(5)
done:
ON ERROR SKIP : PRINT later(1)
PRINT MM.ERRMSG$
PRINT "width"; MM.HRES
END
OPTION LCDPANEL ST7789_320, P
