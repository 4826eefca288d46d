' A WebMite page server answering the browser requests of a replayed log.
count% = 0
WEB TCP INTERRUPT serve
DO : LOOP UNTIL count% = 3
PRINT "served"; count%
END

SUB serve
  LOCAL buf%(256), cb%, req$
  FOR cb% = 1 TO MM.INFO(MAX CONNECTIONS)
    WEB TCP READ cb%, buf%()
    IF LLEN(buf%()) THEN
      req$ = LGETSTR$(buf%(), 1, LINSTR(buf%(), " HTTP") - 1)
      PRINT "request on"; cb%; ": "; req$
      count% = count% + 1
      IF req$ = "GET /" THEN
        WEB TRANSMIT PAGE cb%, "index.html"
      ELSEIF req$ = "GET /led?on=1" THEN
        WEB TRANSMIT CODE cb%, 204
      ELSE
        WEB TRANSMIT CODE cb%, 404
      ENDIF
    ENDIF
  NEXT
END SUB
