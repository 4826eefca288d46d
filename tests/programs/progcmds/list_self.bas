' LIST without a file prints the code window's program
PRINT "before";
LIST
