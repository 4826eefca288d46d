' a contact list as an array of structures
OPTION BASE 1
TYPE Person
  name AS STRING
  age AS INTEGER
END TYPE
DIM people(4) AS Person
FOR i = 1 TO 4
  READ people(i).name, people(i).age
NEXT
DATA "dora", 31, "Bob", 25, "", 40, "alice", 25
STRUCT SORT people().age, 1
FOR i = 1 TO 4 : PRINT people(i).name; people(i).age; "|"; : NEXT : PRINT
STRUCT SORT people().name, 6
FOR i = 1 TO 4 : PRINT "["; people(i).name; "]"; : NEXT : PRINT
PRINT STRUCT(FIND people().age, 25), STRUCT(FIND people().age, 25, 3), STRUCT(FIND people().age, 99)
PRINT STRUCT(FIND people().name, "^[bB]o", , ln), ln
STRUCT SWAP people(1), people(4)
PRINT people(1).name; "|"; people(4).name
DIM ages%(4)
STRUCT EXTRACT people().age, ages%()
PRINT ages%(1) + ages%(2) + ages%(3) + ages%(4)
people(2).age = 26
STRUCT PRINT people(2)
DIM one AS Person
one.name = "solo"
STRUCT PRINT one
PRINT STRUCT(TYPE Person, name), STRUCT(SIZEOF Person) > 0
STRUCT CLEAR one
PRINT "["; one.name; "]"; one.age
DIM f(4)
STRUCT EXTRACT people().age, f()
