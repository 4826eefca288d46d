' The WEB statements read their texts, numbers, routines and long-string
' arrays the same way on every pass of a loop: the arrays found as the names
' stand then (a global, a SUB's LOCAL of the same name); the same errors on
' the same passes.
SUB onmsg : END SUB
SUB ask(p%)
  LOCAL INTEGER buf%(20)
  WEB TCP CLIENT REQUEST "GET /local" + STR$(p%), buf%(), 1000
  PRINT " local"; LLEN(buf%());
END SUB
DIM INTEGER buf%(40)
WEB MQTT CONNECT "broker.local", 1883, "user", "pw", onmsg
WEB OPEN TCP CLIENT "10.0.0.5", 8000
FOR pass% = 1 TO 3
  WEB MQTT SUBSCRIBE "home/" + STR$(pass%)
  WEB MQTT PUBLISH "home/state", "v" + STR$(pass%)
  WEB MQTT PUBLISH "home/state", "q" + STR$(pass%), 1, 0
  WEB MQTT UNSUBSCRIBE "home/" + STR$(pass%)
  WEB UDP SEND "192.168.1." + STR$(pass%), 5000 + pass%, "ping"
  WEB TCP CLIENT REQUEST "GET /" + STR$(pass%), buf%()
  PRINT pass%; LLEN(buf%());
  ask pass%
  WEB TRANSMIT CODE pass%, 200
  WEB TCP CLOSE pass%
  WEB TCP INTERRUPT onmsg
  ON ERROR SKIP
  WEB UDP SEND "1.2.3", pass%, "x"
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  WEB TRANSMIT CODE 1, 1000 * pass%
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  WEB TCP READ 1, z%()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  WEB UDP INTERRUPT nosuch
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  WEB MQTT PUBLISH pass%
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  WEB TRANSMIT CODE 1, 200 extra
  PRINT " ["; MM.ERRMSG$; "]"
  IF pass% = 1 THEN DIM INTEGER z%(3)
  IF pass% = 2 THEN ERASE z% : DIM z%(1, 1)
NEXT pass%
