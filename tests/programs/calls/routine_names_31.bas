' A SUB or FUNCTION name of 31 characters is allowed, as a variable's is;
' a type suffix is not counted.
ShowTheAnswerToTheQuestionNow31 42
PRINT JoinTheTwoWordsWithASpaceNow031$("long", "names")
SUB ShowTheAnswerToTheQuestionNow31(n)
  PRINT "answer"; n
END SUB
FUNCTION JoinTheTwoWordsWithASpaceNow031$(a$, b$)
  JoinTheTwoWordsWithASpaceNow031$ = a$ + " " + b$
END FUNCTION
