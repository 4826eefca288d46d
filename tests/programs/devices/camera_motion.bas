' A camera watching for movement: the first frame has nothing to compare
' with, a still scene shows none, and the capture lands on the panel.
CAMERA OPEN GP0, GP1, GP2, GP3, GP4, GP8
DIM frame%(160*120/8-1)
CAMERA CHANGE frame%(), moved!
PRINT "first frame"; moved!
CAMERA CHANGE frame%(), moved!
PRINT "still scene"; moved!
PRINT "grey of pixel 7 "; HEX$((frame%(0) >> 56) AND &HFF)
CAMERA CAPTURE 2
PRINT "sky "; HEX$(PIXEL(0, 0)); ", ground "; HEX$(PIXEL(319, 239))
CAMERA TEST 2
CAMERA CAPTURE
PRINT "bars "; HEX$(PIXEL(10, 10)); " "; HEX$(PIXEL(30, 10)); " "; HEX$(PIXEL(150, 10))
CAMERA REGISTER &H12, &H80
CAMERA REGISTER &H12, &H04
CAMERA CLOSE
CAMERA CHANGE frame%(), moved!
