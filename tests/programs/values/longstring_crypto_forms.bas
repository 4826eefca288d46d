' LONGSTRING AES128 and BASE64, each run more than once, with keys and IVs
' as arrays, texts and FUNCTION results, and the refusals the program sees
' in the order they come.
DIM key(15), iv(15), p%(10), c%(10), d%(10), b%(20), tiny%(1), f(3)
FOR j = 0 TO 15 : key(j) = j * 3 : iv(j) = 200 - j : NEXT
LONGSTRING APPEND p%(), "attack at dawn, then rest: go!!!"
FOR k% = 1 TO 2
  LONGSTRING AES128 ENCRYPT CBC key(), p%(), c%(), iv()
  LONGSTRING BASE64 ENCODE c%(), b%()
  LONGSTRING PRINT b%()
  LONGSTRING AES128 DECRYPT CBC key(), c%(), d%()
  LONGSTRING PRINT d%()
  LONGSTRING AES128 ENCRYPT ctr keyof$(k%), p%(), c%(), "0123456789abcdef"
  LONGSTRING BASE64 ENCODE, c%(), b%()
  LONGSTRING PRINT b%()
  LONGSTRING AES128 DECRYPT CTR keyof$(k%), c%(), d%()
  LONGSTRING PRINT d%()
  LONGSTRING AES128 ENCRYPT ECB "0123456789abcdef", p%(), c%()
  LONGSTRING BASE64 ENCODE c%(), b%() : LONGSTRING BASE64 DECODE b%(), d%()
  PRINT LLEN(c%()); LLEN(b%()); LCOMPARE(c%(), d%())
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP
  LONGSTRING AES128 ENCRYPT OFB key(), p%(), c%()
  PRINT "mode: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING AES128 SCRAMBLE CBC key(), p%(), c%()
  PRINT "way: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING AES128 ENCRYPT ECB "short", p%(), c%()
  PRINT "short key: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING AES128 ENCRYPT ECB key() p%(), c%()
  PRINT "no comma: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING AES128 ENCRYPT ECB key(), f(), c%()
  PRINT "not long: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING AES128 ENCRYPT ECB key(), p%(), c%(), ""
  PRINT "empty iv: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING AES128 ENCRYPT CBC key(), p%(), c%(), iv() junk
  PRINT "after: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING AES128 ENCRYPT CBC nokey(), p%(), c%()
  PRINT "no key: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING AES128 ENCRYPT CBC k%, p%(), c%()
  PRINT "number key: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING BASE64 ENCODE p%(), tiny%()
  PRINT "too small: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING BASE64 MANGLE p%(), b%()
  PRINT "base64 way: "; MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING BASE64 ENCODE p%()
  PRINT "one array: "; MM.ERRMSG$
NEXT k%
EXECUTE "LONGSTRING BASE64 ENCODE p%(), b%()"
LONGSTRING PRINT b%()

FUNCTION keyof$(k%)
  keyof$ = STRING$(16, 64 + k%)
END FUNCTION
