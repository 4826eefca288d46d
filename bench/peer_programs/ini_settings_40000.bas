' A settings file in INI form read line by line, as a program reads its
' configuration: comments cut at ";" with INSTR, blanks trimmed with LEFT$,
' RIGHT$ and MID$, [section] headers counted, each key = value line split at
' its "=", the key folded to capitals letter by letter with ASC and hashed,
' the value read with VAL.
DIM l$(15)
l$(0) = "; settings written by the logger"
l$(1) = "[serial]"
l$(2) = "  baud = 115200   ; console speed"
l$(3) = "bits=8"
l$(4) = "Parity = 0"
l$(5) = ""
l$(6) = "[display]"
l$(7) = "width = 320 ; pixels"
l$(8) = "  height=240"
l$(9) = "Rotate = 90"
l$(10) = "[sensor]"
l$(11) = "offset = -12.5"
l$(12) = "Gain=3.25 ; amplifier"
l$(13) = "   ; nothing here"
l$(14) = "samples = 64"
l$(15) = "name = probe"
sec% = 0 : h% = 0 : t% = 0 : n% = 0
FOR r% = 1 TO 40000
  s$ = l$(r% AND 15)
  c% = INSTR(s$, ";")
  IF c% > 0 THEN s$ = LEFT$(s$, c% - 1)
  DO WHILE LEFT$(s$, 1) = " "
    s$ = MID$(s$, 2)
  LOOP
  DO WHILE RIGHT$(s$, 1) = " "
    s$ = LEFT$(s$, LEN(s$) - 1)
  LOOP
  IF s$ <> "" THEN
    IF LEFT$(s$, 1) = "[" THEN
      sec% = sec% + 1
      h% = (h% * 7 + LEN(MID$(s$, 2, INSTR(s$, "]") - 2))) MOD 1000003
    ELSE
      e% = INSTR(s$, "=")
      k$ = LEFT$(s$, e% - 1)
      v = VAL(MID$(s$, e% + 1))
      FOR j% = 1 TO LEN(k$)
        ch% = ASC(MID$(k$, j%, 1))
        IF ch% >= 97 AND ch% <= 122 THEN ch% = ch% - 32
        IF ch% <> 32 THEN h% = (h% * 31 + ch%) MOD 1000003
      NEXT j%
      t% = (t% + INT(v * 4) + 1000003) MOD 1000003
      n% = n% + 1
    ENDIF
  ENDIF
NEXT r%
PRINT (h% + t% * 3 + n% * 7 + sec%) MOD 1000003
