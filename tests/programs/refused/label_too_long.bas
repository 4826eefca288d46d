' A label has at most 31 characters, as on the boards.
PRINT "not reached"
abcdefghijabcdefghijabcdefghij1:
abcdefghijabcdefghijabcdefghij12:
