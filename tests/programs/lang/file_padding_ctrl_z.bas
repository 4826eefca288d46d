' A Ctrl-Z as the file's last line ends it.
PRINT "done"

