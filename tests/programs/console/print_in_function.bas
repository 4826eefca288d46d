' A PRINT inside a FUNCTION that a PRINT's item calls comes out where it
' happens: after the outer PRINT's text so far, the outer going on after it,
' whether the inner PRINT ends its line or not.
FUNCTION f()
  PRINT "<in f>";
  f = 1
END FUNCTION
FUNCTION g()
  PRINT "<in g>"
  g = 2
END FUNCTION
FUNCTION h()
  PRINT "["; f(); "]";
  h = 3
END FUNCTION
PRINT "q"; f(); "z"
PRINT "r"; g(); "y"
PRINT "s";
PRINT f(); "t"
PRINT "a"; h(); "b"
PRINT "c"; TAB(10); f(); POS
