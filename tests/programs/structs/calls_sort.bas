TYPE person
  name AS STRING LENGTH 10
  age AS INTEGER
END TYPE
TYPE pair
  a AS person
  b AS person
END TYPE
DIM people(4) AS person = ("bob", 30, "", 20, "Alice", 30, "carl", 25, "ann", 20)
SUB older(p AS person, years)
  p.age = p.age + years
  p.name = p.name + "!"
END SUB
SUB listall(ps() AS person)
  LOCAL i
  FOR i = 0 TO 4
    PRINT ps(i).name; ps(i).age; " ";
  NEXT
  PRINT
  ps(0).age = 99
END SUB
FUNCTION total(ps() AS person)
  LOCAL i, sum
  FOR i = 0 TO 4 : sum = sum + ps(i).age : NEXT
  total = sum
END FUNCTION
older people(2), 5
PRINT people(2).name; people(2).age
DIM pr AS pair
pr.a.name = "x"
older pr.a, 1
PRINT pr.a.name; pr.a.age
STRUCT SORT people().age
listall people()
PRINT people(0).age; total(people())
STRUCT SORT people().age, 1
listall people()
STRUCT SORT people().name, 6
listall people()
STRUCT SORT people().name
listall people()
STRUCT SORT people().name, 3
listall people()
DIM single(0) AS person
STRUCT SORT single().age
PRINT STRUCT(FIND people().name, "a"); STRUCT(FIND people().name, "an\+", , n); n
PRINT STRUCT(FIND people().name, "zz", , n); n; STRUCT(FIND people().age, 30, 9)
ON ERROR SKIP : older 5, 1
PRINT MM.ERRMSG$
ON ERROR SKIP : older pr, 1
PRINT MM.ERRMSG$
ON ERROR SKIP : older people(), 1
PRINT MM.ERRMSG$
ON ERROR SKIP : listall pr.a
PRINT MM.ERRMSG$
ON ERROR SKIP : listall
PRINT MM.ERRMSG$
fresh
fresh
SUB fresh(p AS person)
  PRINT "fresh:"; p.age; "["; p.name; "]"
  p.age = 1
END SUB
