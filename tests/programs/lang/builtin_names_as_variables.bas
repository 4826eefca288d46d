' Names of built-ins that take their arguments in brackets are variables
' and constants when no bracket follows: with one they are the built-in.
CONST TAB = 9
min = 5 : max = 7
PRINT min; max; MIN(min, max); MAX(min, max, 10)
choice = 2 : PRINT CHOICE(choice = 2, "two", "other"); choice
len = LEN("abcd") : PRINT len; LEN("xy") + len
dir$ = "N" : PRINT dir$; " "; LCASE$(dir$)
port = 70 : PRINT port
flag = 1 : flag = flag + 1 : PRINT flag
pin = 3 : PRINT pin * 2
DIM INTEGER loc = 4 : PRINT loc
LOCAL_TEST
DIM exp AS FLOAT
exp = 2 : PRINT exp; EXP(0)
bin$ = BIN$(5) : hex$ = HEX$(255) : oct$ = OCT$(8) : PRINT bin$; " "; hex$; " "; oct$
rad = RAD(180) : PRINT rad > 3.14
PRINT CHR$(65); ASC(CHR$(TAB)); TAB
FOR val = 1 TO 3 : PRINT val; : NEXT val
PRINT
READ input$, len : PRINT input$; len
INPUT "Answer"; flag, hex$ : PRINT flag; " "; hex$
Show 4, "x"
PRINT Twice(len)
DATA "read", 12

SUB LOCAL_TEST
  LOCAL min = 1
  STATIC sgn
  sgn = sgn + 1
  PRINT min; sgn
END SUB

SUB Show(val, str$)
  val = val + 1
  PRINT val; " "; str$; VAL("3")
END SUB

FUNCTION Twice(abs)
  Twice = abs * 2 + ABS(-1)
END FUNCTION
