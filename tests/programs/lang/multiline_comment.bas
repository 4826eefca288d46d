' Multi-line comments: /* and */ first on their lines, a blank or the
' line's end after them; the rest of the */ line is comment too.
PRINT "start"
/* a comment
PRINT "not run"
SUB notARoutine
  an */ later on a line does not close it */
*/ PRINT "nor this"
PRINT "after the first"
    /*
      indented, and ended by a line that holds only the mark
    */
SUB greet(n$)
  PRINT "hello "; n$
END SUB
/*    between routines
FUNCTION nothing()
*/
greet "you"
x = 10 /2 : PRINT x
PRINT "/* in a string */"
ERROR "told at its own line"
