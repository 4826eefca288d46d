PRINT "must not run"
SAVE COMPRESSED IMAGE "screen"
