' The 65th nested call is refused with an error, not a crash.
FUNCTION DOWN(N)
  DOWN = DOWN(N + 1)
END FUNCTION
PRINT "start"
PRINT DOWN(1)
