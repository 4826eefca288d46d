' MAX, MIN and PI inside sums: MAX and MIN give the argument that wins as
' it is (an integer stays an integer, the first of equals wins), PI a float;
' each line runs twice, the second time as it was decoded the first.
x = 1.5 : y% = 2 : z% = -3 : w = 2 : big% = 123456789012
FOR pass% = 1 TO 2
  PRINT MAX(x, y%) * 2; MIN(x, y%) * 2; MAX(y%, z%) - 1; MIN(y%, z%) - 1
  PRINT MAX(big%, 1.5) + 0; MIN(-big%, 0.5) + 0; MAX(3, 2.5) + 9223372036854775804
  PRINT MAX(y%, w) + 9223372036854775805; MAX(w, y%) + 9223372036854775805
  PRINT MAX(z%) + 1; MIN(1, 2, 3, -4.5, 0) - 1; MAX(1, 2, 3, 7, 5) * 1; MIN(x) / 3
  PRINT PI * 2; PI / PI; 2 * PI - 1; -PI; INT(PI * 1000); MAX(PI, 3) + 0
  PRINT MAX(9223372036854775807, 9.3E18) + 0; MIN(-9223372036854775807, -9.3E18) - 1
  a% = MIN(y%, z%) + 1 : b = MAX(x, y%, w) / 4 : PRINT a%; b
NEXT
' A loop whose condition holds MAX, and a text argument stopping the run.
n = 0 : m% = 3
DO WHILE n < MAX(m%, 2) : n = n + PI : LOOP : PRINT n
PRINT MAX(1, "a") + 1
