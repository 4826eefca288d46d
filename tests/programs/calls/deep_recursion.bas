' The 51st nested call is refused with an error naming the board's limit, not a crash.
FUNCTION DOWN(N)
  DOWN = DOWN(N + 1)
END FUNCTION
PRINT "start"
PRINT DOWN(1)
