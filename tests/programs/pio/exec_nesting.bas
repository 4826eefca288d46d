' A word that executes itself (MOV EXEC, Y with Y holding that word) runs
' one level deep a step and never takes the program down
PIO INIT MACHINE 0, 0, 1000000
PIO WRITE 0, 0, 1, &HA082
PIO EXECUTE 0, 0, &H80A0   ' pull block
PIO EXECUTE 0, 0, &HA047   ' mov y, osr
PIO EXECUTE 0, 0, &HA082   ' mov exec, y
PIO START 0, 0
PAUSE 50
PIO STOP 0, 0
PIO EXECUTE 0, 0, &HA082
PRINT "still here"; PIO(FLEVEL 0, 0, TX)
