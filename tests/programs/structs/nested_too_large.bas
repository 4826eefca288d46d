' Nesting multiplies a structure's size: one too large is refused at once.
TYPE t0
  m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15 AS INTEGER
END TYPE
TYPE t1
  m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15 AS t0
END TYPE
TYPE t2
  m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15 AS t1
END TYPE
TYPE t3
  m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15 AS t2
END TYPE
TYPE t4
  m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15 AS t3
END TYPE
TYPE t5
  m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15 AS t4
END TYPE
TYPE t6
  m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15 AS t5
END TYPE
DIM small AS t3
small.m1.m2.m3.m4 = 5
PRINT small.m1.m2.m3.m4
PRINT "making the big one"
DIM big AS t6
PRINT "never"
