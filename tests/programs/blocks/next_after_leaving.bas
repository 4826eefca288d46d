' A bare NEXT closes the FOR it stands under in the program, also when an
' inner FOR was left without its NEXT: by EXIT DO, RETURN or GOTO.
FOR i = 1 TO 3
  DO
    FOR j = 1 TO 5
      IF j = 2 THEN EXIT DO
    NEXT
  LOOP
  PRINT i; j;
NEXT
PRINT " exit do"
FOR i = 1 TO 3
  GOSUB Find
  PRINT i; k;
NEXT
PRINT " return"
FOR i = 1 TO 3
  FOR j = 1 TO 5
    IF j = i THEN GOTO Out
  NEXT
  PRINT " none";
Out:
  PRINT i; j;
NEXT
PRINT " goto"
' two abandoned levels at once, and an outer loop of its own around them
FOR a = 1 TO 2
  FOR b = 1 TO 2
    FOR c = 1 TO 9
      FOR d = 1 TO 9
        IF d = 2 THEN GOTO Next1
      NEXT
    NEXT
Next1:
    PRINT a; b;
  NEXT
NEXT
PRINT " two levels"
' a recursive SUB leaves an inner FOR at every level: each NEXT stays in
' its own call
SUB Walk(depth)
  LOCAL m, q
  FOR m = 1 TO 2
    FOR q = 1 TO 9
      IF q = 2 THEN GOTO Left
    NEXT
Left:
    walked = walked + 1
    IF depth < 3 THEN Walk depth + 1
  NEXT
END SUB
Walk 1
PRINT walked; " walked"
' a thousand times round: nothing piles up
FOR n = 1 TO 1000
  FOR j = 1 TO 3
    IF j = 2 THEN GOTO Done
  NEXT
Done:
NEXT
PRINT n; " rounds"
END
Find:
FOR k = 1 TO 10
  IF k = i + 1 THEN RETURN
NEXT
RETURN
