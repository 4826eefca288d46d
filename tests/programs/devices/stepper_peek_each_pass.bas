' PEEK(STEPPER word) read on every pass: before STEPPER INIT, while moves
' run and when they are done, written in any case; a wrong word or shape
' keeps its error on each pass.
FOR pass% = 1 TO 2
  PRINT pass%; PEEK(STEPPER ACTIVE); peek(stepper x); PEEK( STEPPER  buffer ); PEEK(STEPPER STATUS)
NEXT
STEPPER INIT 8
STEPPER AXIS X, GP0, GP1
STEPPER AXIS Y, GP2, GP3
STEPPER RUN
FOR pass% = 1 TO 3
  STEPPER GS "G1 X" + STR$(pass% * 2) + " Y" + STR$(pass%) + " F3000"
  n% = 0
  DO WHILE PEEK(STEPPER ACTIVE) : n% = n% + 1 : PAUSE 1 : LOOP
  PRINT pass%; n% > 0; PEEK(STEPPER X); PEEK(STEPPER Y) + 1; PEEK(STEPPER A); PEEK(STEPPER BUFFER); PEEK(STEPPER ACTIVE) = 0
NEXT
FOR pass% = 1 TO 2
  ON ERROR SKIP : v = PEEK(STEPPER Q) : PRINT "Q: "; MM.ERRMSG$
  ON ERROR SKIP : v = PEEK(STEPPER X + 1) : PRINT "X + 1: "; MM.ERRMSG$
  ON ERROR SKIP : v = PEEK(STEPPER) : PRINT "none: "; MM.ERRMSG$
  ON ERROR SKIP : v = PEEK(STEPPER X, 1) : PRINT "X, 1: "; MM.ERRMSG$
  ON ERROR SKIP : v = PEEK(STEPPER ACTIVE) : PRINT "ACTIVE: "; MM.ERRMSG$; v
NEXT
