' NOT and INV bind tightest, to the value on their right; AND, OR and XOR
' share one level below the comparisons, left to right. Each expression with
' its value, then bracketed the way it is read and the other way.
p0 = 0 : x% = 7 : i$ = CHR$(13) : x = 7
PRINT "NOT p0 * 128      "; NOT p0 * 128; (NOT p0) * 128; NOT (p0 * 128)
PRINT "NOT 0 + 1         "; NOT 0 + 1; (NOT 0) + 1; NOT (0 + 1)
PRINT "NOT 1 - 1         "; NOT 1 - 1; (NOT 1) - 1; NOT (1 - 1)
PRINT "NOT 2 = 1         "; NOT 2 = 1; (NOT 2) = 1; NOT (2 = 1)
PRINT "NOT 2 ^ 2         "; NOT 2 ^ 2; (NOT 2) ^ 2; NOT (2 ^ 2)
PRINT "NOT 0 << 3        "; NOT 0 << 3; (NOT 0) << 3; NOT (0 << 3)
PRINT "-NOT 0; NOT -1    "; -NOT 0; -(NOT 0); NOT -1; NOT (-1)
PRINT "INV 5             "; INV 5; INV(5); INV &B101; INV INV 5
PRINT "INV 5 + 1         "; INV 5 + 1; (INV 5) + 1; INV (5 + 1)
PRINT "INV 0 * 2         "; INV 0 * 2; (INV 0) * 2; INV (0 * 2)
PRINT "x% AND INV (1<<1) "; x% AND INV (1 << 1); x% AND (INV 1 << 1); x% AND INV 1 << 1
PRINT "INV 2.5; INV (-1) "; INV 2.5; INV (-1.0); NOT INV (-1) + 1
PRINT "1 OR 0 AND 0      "; 1 OR 0 AND 0; (1 OR 0) AND 0; 1 OR (0 AND 0)
PRINT "1 XOR 1 AND 0     "; 1 XOR 1 AND 0; (1 XOR 1) AND 0; 1 XOR (1 AND 0)
PRINT "6 OR 1 AND 3      "; 6 OR 1 AND 3; (6 OR 1) AND 3; 6 OR (1 AND 3)
PRINT "2 OR 1 XOR 3 AND 1"; 2 OR 1 XOR 3 AND 1; ((2 OR 1) XOR 3) AND 1; 2 OR 1 XOR (3 AND 1)
PRINT "1 = 1 AND 2 > 1   "; 1 = 1 AND 2 > 1; (1 = 1) AND (2 > 1)
PRINT "maze row test     "; i$ = CHR$(13) OR i$ = CHR$(129) AND x < 5; i$ = CHR$(13) OR (i$ = CHR$(129) AND x < 5)
IF i$=CHR$(13) OR i$=CHR$(129) AND x<5 THEN PRINT "moved" ELSE PRINT "stays"
Inc x%, Not p0 * 128 : PRINT x%
