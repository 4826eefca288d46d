' Variables, suffixes, arrays and DIM value lists
A = 1 : W$ = "text" : DIM A%(3)
A%(2) = 3.5
PRINT A; W$; A%(2)
OPTION DEFAULT INTEGER
X = 2.5 : Y = -2.5 : Z! = 2.5
PRINT X; Y; Z!
OPTION DEFAULT FLOAT
DIM M(1,1) = (1, 2, 3, 4)
PRINT M(0,0); M(1,0); M(0,1); M(1,1)
DIM S$(1) = ("p", "q")
PRINT S$(0) + S$(1)
CONST LIMIT = 2.5
PRINT LIMIT * 2
N% = 1 : INC N% : INC N%, 0.6
PRINT N%
T$ = "ab" : INC T$, "cd"
PRINT T$
B$ = "abcdef" : MID$(B$, 2, 1) = "XY"
PRINT B$
ERASE M
DIM M(2)
PRINT M(2)
PRINT UNKNOWN; "["; UNSEEN$; "]"
