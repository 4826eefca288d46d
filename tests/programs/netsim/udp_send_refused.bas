' WEB UDP SEND needs an IP address and a port 0 to 65535; refused sends
' leave nothing in the network log.
DO
  READ a$, p
  IF a$ = "end" THEN EXIT DO
  ON ERROR SKIP
  WEB UDP SEND a$, p, "ping"
  PRINT a$; ":"; STR$(p); " -> "; MM.ERRMSG$
LOOP
DATA "192.168.1.20", 5000, "10.0.0.1", 0, "255.255.255.255", 65535
DATA "192.168.1.256", 5000, "192.168.1", 5000, "1.2.3.4.5", 5000, "host.local", 5000
DATA " 10.0.0.1", 5000, "1..2.3", 5000, "", 5000, "1.2.3.0004", 5000
DATA "192.168.1.20", -1, "192.168.1.20", 65536
DATA "end", 0
