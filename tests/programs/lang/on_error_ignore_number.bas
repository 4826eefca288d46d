' A number after ON ERROR IGNORE is taken and has no effect.
ON ERROR IGNORE 1
x = 1 / 0
PRINT "still running"; MM.ERRNO <> 0
y = SQR(-1)
PRINT "and again"; MM.ERRNO <> 0
ON ERROR ABORT
