' The documentation's logic analyser: state machine 0 of PIO 1 waits for its
' trigger, GP8, to go high and then samples GP0 to GP7 at 10 kHz, a byte a
' sample. PIO DMA RX starts the machine itself (no PIO START) and moves 64
' 8-bit samples, packed eight to an integer, calling done when it has them
' all; MEMORY UNPACK then gives one sample an element.
CONST samples = 64
DIM INTEGER packed%(samples / 8 - 1), s%(samples - 1)
FOR gp = 0 TO 8 : SETPIN MM.INFO(PINNO "GP" + STR$(gp)), DOUT : NEXT
PORT(GP0, 8) = &H5A
PIO ASSEMBLE 1, ".program analyser"
PIO ASSEMBLE 1, ".line 0"
PIO ASSEMBLE 1, "  wait 1 gpio 8"
PIO ASSEMBLE 1, ".wrap target"
PIO ASSEMBLE 1, "  in pins, 8"
PIO ASSEMBLE 1, ".wrap"
PIO ASSEMBLE 1, ".end program list"
' autopush every 8 bits, shifted left so that a sample is the word's low byte
shift = PIO(SHIFTCTRL 8, 0, 1, 0, 0, 0)
PIO INIT MACHINE 1, 0, 10000, PIO(PINCTRL 0, 0, 0, GP0), PIO(EXECCTRL GP0, PIO(.WRAP TARGET), PIO(.WRAP)), shift
done = 0
PIO DMA RX 1, 0, samples, packed%(), finished, 8
PAUSE 5
PRINT "waiting for the trigger: done"; done; ", first element "; HEX$(packed%(0))
PIN(GP8) = 1
PAUSE 3
PORT(GP0, 8) = &HA5
DO : LOOP UNTIL done
PRINT "done"; done; ", first element "; HEX$(packed%(0)); ", last "; HEX$(packed%(samples / 8 - 1))
MEMORY UNPACK packed%(), s%(), samples, 8
changes = 0
FOR i = 1 TO samples - 1
  IF s%(i) <> s%(i - 1) THEN changes = changes + 1 : at = i
NEXT
PRINT "first sample "; HEX$(s%(0)); ", last "; HEX$(s%(samples - 1)); ","; changes; " change"
IF ABS(at / 10 - 3) <= 0.5 THEN PRINT "the change came 3 ms after the trigger"
END

SUB finished
  done = 1
END SUB
