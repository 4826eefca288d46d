' A row past the console's last is clamped to the last row, not refused.
PRINT "top"
PRINT @(0, 1E9) "bottom"
PRINT "next"
