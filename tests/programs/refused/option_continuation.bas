PRINT "must not run"
OPTION CONTINUATION LINES OFF
option continuation lines on
