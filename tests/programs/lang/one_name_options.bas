' One name is one variable under OPTION EXPLICIT and OPTION DEFAULT: a name
' declared with or without its suffix is declared for both spellings, and a
' new name without one takes the default type.
OPTION EXPLICIT
OPTION DEFAULT INTEGER
DIM e : e = 2.5 : PRINT e%; e
DIM f! : f = 2.5 : PRINT f; f!
ON ERROR SKIP : PRINT e! : PRINT MM.ERRMSG$
ON ERROR SKIP : g% = 1 : PRINT MM.ERRMSG$
OPTION DEFAULT STRING
DIM t : t = "a" : PRINT t$ + t
OPTION DEFAULT NONE
DIM u% : u = 3.5 : PRINT u; u%
ON ERROR SKIP : DIM w : PRINT MM.ERRMSG$
