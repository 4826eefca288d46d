' An INPUT or LINE INPUT inside a FUNCTION that a PRINT's item calls shows
' the PRINT's items before it first, then its prompt; the PRINT goes on after
' the answer.
PRINT "Hello "; Ask$(); "!"
PRINT "Age "; AskAge(); " years"
PRINT "done"
FUNCTION Ask$()
  LINE INPUT "name? ", n$
  Ask$ = n$
END FUNCTION
FUNCTION AskAge()
  INPUT a
  AskAge = a
END FUNCTION
