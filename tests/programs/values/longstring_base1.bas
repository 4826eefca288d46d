' Under OPTION BASE 1 the first element is s%(1): the length, and the bytes
' follow from s%(2).
OPTION BASE 1
DIM s%(3)
LONGSTRING APPEND s%(), "ABCDEFGHIJ"
PRINT s%(1); " "; HEX$(s%(2)); " "; HEX$(s%(3)); " "; LGETBYTE(s%(), 1)
ON ERROR SKIP : LONGSTRING APPEND s%(), "1234567"
PRINT MM.ERRMSG$
LONGSTRING APPEND s%(), "123456"
LONGSTRING PRINT s%()
