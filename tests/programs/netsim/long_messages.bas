' Messages and topics longer than a string reach the handlers as their
' first 255 bytes, which a string variable takes.
got% = 0
WEB MQTT CONNECT "broker.local", 1883, "user", "pw", onmsg
WEB MQTT SUBSCRIBE "t/#"
WEB UDP INTERRUPT onudp
DO : LOOP UNTIL got% = 4
PRINT "done"
END

SUB onmsg
  t$ = MM.TOPIC$
  m$ = MM.MESSAGE$
  PRINT LEN(t$); " "; RIGHT$(t$, 3); LEN(m$); " "; RIGHT$(m$, 3)
  got% = got% + 1
END SUB

SUB onudp
  m$ = MM.MESSAGE$
  PRINT MM.ADDRESS$; LEN(m$); " "; RIGHT$(m$, 3)
  got% = got% + 1
END SUB
