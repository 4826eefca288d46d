' MATH AES128, MATH(BASE64) and the LONGSTRING forms.
OPTION BASE 0
DIM key(15), pt(15), ct(15), back(15)
FOR k = 0 TO 15: key(k) = k: pt(k) = k * 17: NEXT
MATH AES128 ENCRYPT ECB key(), pt(), ct()
FOR k = 0 TO 15: PRINT HEX$(ct(k), 2); : NEXT: PRINT
MATH AES128 DECRYPT ECB key(), ct(), back()
FOR k = 0 TO 15: PRINT HEX$(back(k), 2); : NEXT: PRINT
' CBC with a given IV: the IV comes first
DIM iv(15), c2(31), b2(15)
FOR k = 0 TO 15: iv(k) = 255 - k: NEXT
MATH AES128 ENCRYPT CBC key(), pt(), c2(), iv()
PRINT c2(0); c2(15)
MATH AES128 DECRYPT CBC key(), c2(), b2()
PRINT b2(1); b2(15)
MATH AES128 DECRYPT CBC key(), c2(), b2(), iv()
PRINT b2(2)
' Without an IV one is drawn from the RND generator
MATH RANDOMIZE 7
MATH AES128 ENCRYPT CTR key(), pt(), c2()
first = c2(0)
MATH RANDOMIZE 7
MATH AES128 ENCRYPT CTR key(), pt(), c2()
PRINT first = c2(0)
MATH AES128 DECRYPT CTR key(), c2(), b2()
PRINT b2(3)
' strings in and out
ks$ = "0123456789abcdef"
MATH AES128 ENCRYPT ECB ks$, "Sixteen byte txt", e$
PRINT LEN(e$)
MATH AES128 DECRYPT ECB ks$, e$, d$
PRINT d$
' more output elements than the result: the rest keep their values
DIM big(20)
big(20) = 99
MATH AES128 ENCRYPT ECB key(), pt(), big()
PRINT big(0) = ct(0); big(16); big(20)
DIM s240(239)
Try "MATH AES128 ENCRYPT CBC key(), s240(), e$, iv()"
Try "MATH AES128 ENCRYPT ECB " + CHR$(34) + "short key" + CHR$(34) + ", pt(), ct()"
Try "MATH AES128 ENCRYPT ECB key(), " + CHR$(34) + "twenty bytes long!!!" + CHR$(34) + ", ct()"
Try "MATH AES128 ENCRYPT CBC key(), pt(), c2(), " + CHR$(34) + "iv" + CHR$(34) + ""
Try "MATH AES128 DECRYPT CBC key(), pt(), c2()"
Try "MATH AES128 ENCRYPT ECB key(), pt(), b2(0)"
Try "MATH AES128 ENCRYPT CBC key(), pt(), ct()"
Try "MATH AES128 SCRAMBLE ECB key(), pt(), ct()"
Try "MATH AES128 ENCRYPT OFB key(), pt(), ct()"
Try "MATH AES128 ENCRYPT ECB key(), pt(), n"
PRINT MATH(BASE64 ENCODE "Man", s$); s$
PRINT MATH(BASE64 DECODE s$, t$); t$
PRINT MATH(BASE64 ENCODE "Ma", s$); s$
DIM raw(2), enc(5)
raw(0) = 256: raw(1) = -1: raw(2) = 0
PRINT MATH(BASE64 ENCODE raw(), enc()); enc(0); enc(3); enc(4)
Try "PRINT MATH(BASE64 SCRAMBLE " + CHR$(34) + "x" + CHR$(34) + ", s$)"
Try "PRINT MATH(BASE64 ENCODE " + CHR$(34) + "x" + CHR$(34) + " s$)"
DIM s$(2)
Try "PRINT MATH(BASE64 ENCODE " + CHR$(34) + "x" + CHR$(34) + ", s$())"
DIM ls%(10), lb%(20), tiny%(1)
LONGSTRING APPEND ls%(), "Hello, long world"
LONGSTRING BASE64 ENCODE ls%(), lb%()
LONGSTRING PRINT lb%()
LONGSTRING BASE64 DECODE lb%(), ls%()
LONGSTRING PRINT ls%()
Try "LONGSTRING BASE64 ENCODE ls%(), tiny%()"
Try "LONGSTRING BASE64 MANGLE ls%(), lb%()"
DIM lk%(10), lc%(10), ld%(10)
LONGSTRING APPEND lk%(), "0123456789abcdef0123456789abcdef"
LONGSTRING AES128 ENCRYPT CBC ks$, lk%(), lc%(), "fedcba9876543210"
PRINT LLEN(lc%())
LONGSTRING AES128 DECRYPT CBC ks$, lc%(), ld%()
LONGSTRING PRINT ld%()

SUB Try(c$)
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
END SUB
