' A SUB name meets the rules of a variable name: one of 32 characters is
' refused at its definition, before the program runs.
PRINT "must not run"
ShowTheAnswerToTheQuestionNow032 42
SUB ShowTheAnswerToTheQuestionNow032(n)
  PRINT "answer"; n
END SUB
