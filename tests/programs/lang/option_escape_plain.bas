' Without OPTION ESCAPE a backslash is an ordinary character.
PRINT "tab\there \q \065 \\"
PRINT LEN("\n")
