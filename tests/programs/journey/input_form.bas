' a small form read with INPUT and LINE INPUT
LINE INPUT "Name: "; nm$
INPUT "Age"; age
INPUT "Height, weight", h, w
PRINT "Total "; : INPUT t
INPUT a$, b$
PRINT "Hello "; nm$; ", next year you are"; age + 1
PRINT "BMI"; STR$(w / (h * h), 0, 1)
PRINT "t="; t; " a$=["; a$; "] b$=["; b$; "]"
INPUT
