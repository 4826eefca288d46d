' Memory of variables saved to a file and loaded back.
DIM a%(3) = (1, 2, &H01020304, -1)
SAVE DATA "mem.bin", PEEK(VARADDR a%()), 32
DIM b%(3)
LOAD DATA "mem.bin", PEEK(VARADDR b%())
PRINT b%(0); b%(1); HEX$(b%(2)); b%(3)
OPEN "mem.bin" FOR INPUT AS #1
PRINT LOF(#1)
CLOSE #1
SAVE DATA "empty.bin", PEEK(VARADDR a%()), 0
OPEN "empty.bin" FOR INPUT AS #1
PRINT LOF(#1); EOF(#1)
CLOSE #1
ON ERROR SKIP
SAVE DATA "big.bin", PEEK(VARADDR a%()), 16777217
PRINT MM.ERRMSG$
ON ERROR SKIP
LOAD DATA "none.bin", PEEK(VARADDR b%())
PRINT MM.ERRMSG$
ON ERROR SKIP
SAVE DATA "x.bin"
PRINT MM.ERRMSG$
ON ERROR SKIP
LOAD DATA "x.bin" 5
PRINT MM.ERRMSG$
