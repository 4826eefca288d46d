' Two custom characters defined in CGRAM and shown by their codes (8 and 9
' are characters 0 and 1 again); a line written leftwards; the display
' switched off and on again, its contents kept; then shifted one place left.
LCD INIT GP2, GP3, GP4, GP5, GP6, GP7
LCD CMD &H40
LCD DATA 0, 10, 31, 31, 14, 4, 0, 0   ' a heart: character 0
LCD DATA 4, 14, 31, 4, 4, 4, 4, 0     ' an arrow: character 1, the address ran on
LCD 1, 1, "I" + CHR$(0) + "Vantrel"
LCD CMD &H80 + 12 : LCD DATA 1, 9
LCD CMD &H04                          ' the address counts down
LCD CMD &HCA : LCD DATA ASC("a"), ASC("b"), ASC("c")
LCD CMD &H06
LCD CMD &H08 : LCD CMD &H0C
LCD CMD &H18
