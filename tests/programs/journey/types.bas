' sensor records with TYPE
TYPE Reading
  id AS INTEGER
  name AS STRING LENGTH 12
  value AS FLOAT
END TYPE
TYPE Station
  label AS STRING
  last AS Reading
END TYPE
DIM r AS Reading
r.id = 2.6
r.name = "porch"
r.value = 21.5
PRINT r.id; " "; r.name; r.value
DIM hist(2) AS Reading
FOR i = 1 TO 2
  hist(i).id = i * 10
  hist(i).value = i * 1.5
NEXT
PRINT hist(1).id + hist(2).id; hist(2).value
DIM st AS Station
st.label = "north"
st.last = r
PRINT st.label; st.last.id; " "; st.last.name
SUB Bump(x AS Reading)
  x.value = x.value + 1
END SUB
Bump r
PRINT r.value
FUNCTION Describe$(x AS Reading)
  Describe$ = x.name + "=" + STR$(x.value)
END FUNCTION
PRINT Describe$(r)
DIM q AS Reading
q = r
PRINT q.name; q.id
PRINT hist(1)
