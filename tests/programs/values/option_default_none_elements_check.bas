' Under OPTION DEFAULT NONE the checker asks a type only of the variables a
' statement makes: READ, INPUT and LET into an element of a typed array make
' none, while a plain A beside the array A() is a variable of its own.
OPTION DEFAULT NONE
DIM a(3) AS INTEGER, s$(2)
READ a(1), s$(0)
INPUT "n"; a(2)
LINE INPUT a(3)
LET a(0) = 4
READ a
DATA 1, "x", 2
