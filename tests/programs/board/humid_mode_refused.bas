' HUMID is a board command Vantrel does not simulate; MODE is a VGA and
' HDMI board command, not one of this board.
ON ERROR SKIP : HUMID GP2, t, h
PRINT MM.ERRMSG$
ON ERROR SKIP : MODE 2
PRINT MM.ERRMSG$
PRINT MM.HRES; MM.VRES
