' Mazes carved by a random walk that backtracks with a stack kept in an
' array, then solved depth first with the same kind of stack, as a puzzle
' program does; the cells are one array, a wall 1, a passage 0, seen 2.
w% = 61 : h% = 61
DIM g%(w% * h%), st%(w% * h%), nb%(3)
seed% = 99 : c% = 0
FOR maze% = 1 TO 120
  FOR i% = 0 TO w% * h% - 1 : g%(i%) = 1 : NEXT i%
  sp% = 0 : st%(0) = w% + 1 : g%(w% + 1) = 0
  DO WHILE sp% >= 0
    p% = st%(sp%) : x% = p% MOD w% : y% = p% \ w%
    n% = 0
    IF y% > 1 THEN
      IF g%(p% - 2 * w%) = 1 THEN nb%(n%) = -2 * w% : n% = n% + 1
    ENDIF
    IF y% < h% - 2 THEN
      IF g%(p% + 2 * w%) = 1 THEN nb%(n%) = 2 * w% : n% = n% + 1
    ENDIF
    IF x% > 1 THEN
      IF g%(p% - 2) = 1 THEN nb%(n%) = -2 : n% = n% + 1
    ENDIF
    IF x% < w% - 2 THEN
      IF g%(p% + 2) = 1 THEN nb%(n%) = 2 : n% = n% + 1
    ENDIF
    IF n% = 0 THEN
      sp% = sp% - 1
    ELSE
      seed% = (seed% * 75 + 74) MOD 65537
      d% = nb%(seed% MOD n%)
      g%(p% + d% \ 2) = 0 : g%(p% + d%) = 0
      sp% = sp% + 1 : st%(sp%) = p% + d%
    ENDIF
  LOOP
  goal% = (h% - 2) * w% + w% - 2
  sp% = 0 : st%(0) = w% + 1 : g%(w% + 1) = 2 : steps% = 0
  DO WHILE st%(sp%) <> goal%
    p% = st%(sp%) : steps% = steps% + 1
    IF g%(p% + 1) = 0 THEN
      q% = p% + 1
    ELSEIF g%(p% + w%) = 0 THEN
      q% = p% + w%
    ELSEIF g%(p% - 1) = 0 THEN
      q% = p% - 1
    ELSEIF g%(p% - w%) = 0 THEN
      q% = p% - w%
    ELSE
      q% = -1
    ENDIF
    IF q% < 0 THEN
      sp% = sp% - 1
    ELSE
      g%(q%) = 2 : sp% = sp% + 1 : st%(sp%) = q%
    ENDIF
  LOOP
  c% = (c% * 7 + steps% + sp%) MOD 1000003
NEXT maze%
PRINT c%
