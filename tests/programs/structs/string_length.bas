' A member declared AS STRING LENGTH n holds at most n characters, as an
' element of a LENGTH array does: a longer text is refused and the member
' keeps what it had, whichever statement stores it.
TYPE tag
  code AS STRING LENGTH 3
  names(1) AS STRING LENGTH 4
END TYPE
TYPE person
  name AS STRING LENGTH 8
  t AS tag
  note AS STRING
END TYPE
TYPE plain
  name AS STRING LENGTH 8
END TYPE
DIM p AS person, crowd(2) AS plain
PRINT STRUCT(SIZEOF "person")
p.name = "12345678" : p.t.code = "abc" : p.t.names(1) = "wxyz"
crowd(2).name = "abcdefgh"
PRINT p.name; " "; p.t.code; " "; p.t.names(1); " "; crowd(2).name
ON ERROR SKIP : p.name = "123456789"
PRINT MM.ERRMSG$
ON ERROR SKIP : p.t.code = "abcd"
PRINT MM.ERRMSG$
ON ERROR SKIP : p.t.names(0) = "vwxyz"
PRINT MM.ERRMSG$
ON ERROR SKIP : crowd(1).name = "abcdefghi"
PRINT MM.ERRMSG$
ON ERROR SKIP : CAT p.t.code, "d"
PRINT MM.ERRMSG$
ON ERROR SKIP : READ p.name
PRINT MM.ERRMSG$
PRINT p.name; " "; p.t.code; " "; p.t.names(0); "|"; crowd(1).name; "|"
p.note = STRING$(200, "n")
PRINT LEN(p.note)
ON ERROR SKIP : DIM q AS person = ("too long a name", "ab", "c", "d", "")
PRINT MM.ERRMSG$
fill p
SUB fill(who AS person)
  ON ERROR SKIP : who.t.code = "wxyz"
  PRINT MM.ERRMSG$
  who.t.code = "xyz"
END SUB
PRINT p.t.code
DATA "nine char"
