' An in-line PIO program, as the boards' documentation writes one, is
' refused at its .PROGRAM line before anything runs; its lines are not read
' as MMBasic (loop: is no LOOP).
PRINT "must not run"
.PROGRAM blink
.SIDE_SET 1
loop:
  SET pins, 1 side 0 [7]
  JMP loop side 1
.END PROGRAM LIST
PRINT "nor this"
