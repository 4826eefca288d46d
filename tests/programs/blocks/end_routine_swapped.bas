' END SUB and END FUNCTION both end the routine they stand in
SUB hello(n)
  PRINT "hello"; n
END FUNCTION
FUNCTION twice(n)
  twice = n * 2
END SUB
SUB fnYesOrNo%()
  PRINT "a SUB with a typed name"
END FUNCTION
hello 3
PRINT twice(4)
fnYesOrNo%
PRINT "end"
