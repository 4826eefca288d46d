' An MQTT client: subscribes, answers each message with a publish, and
' takes UDP packets without an interrupt.
got% = 0
WEB MQTT CONNECT "broker.local", 1883, "user", "pw", onmsg
WEB MQTT SUBSCRIBE "home/+/set"
WEB UDP INTERRUPT onudp
DO : LOOP UNTIL got% = 3
WEB MQTT CLOSE
PRINT "done"
END

SUB onmsg
  PRINT MM.TOPIC$; " = "; MM.MESSAGE$
  got% = got% + 1
  WEB MQTT PUBLISH "home/state", MM.MESSAGE$
END SUB

SUB onudp
  PRINT "udp from "; MM.ADDRESS$; ": "; MM.MESSAGE$
  got% = got% + 1
END SUB
