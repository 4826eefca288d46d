' A label interrupt that returns from inside a SELECT CASE, a GOSUB or a
' FOR leaves them with its IRETURN: two hundred ticks, and the main
' program's own loop goes on as it was.
SETTICK 1, Tick
FOR i = 1 TO 3
  DO WHILE ticks < i * 100
  LOOP
NEXT
PRINT ticks; " ticks:"; picked; " picked,"; leftFor; " FORs left"
PRINT "i ="; i
END
Tick:
ticks = ticks + 1
IF ticks = 300 THEN SETTICK 0, Tick
SELECT CASE ticks MOD 3
  CASE 0
    picked = picked + 1
    IRETURN
  CASE 1
    GOSUB Deeper
  CASE ELSE
    FOR k = 1 TO 5
      IF k = 2 THEN leftFor = leftFor + 1 : IRETURN
    NEXT
END SELECT
IRETURN
Deeper:
SELECT CASE 1
  CASE 1
    IRETURN
END SELECT
RETURN
