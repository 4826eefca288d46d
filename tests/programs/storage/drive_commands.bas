' Folders and files of drive A: through the file-system statements.
FILES
MKDIR "games"
MKDIR "A:\games\old"
OPEN "games/one.bas" FOR OUTPUT AS #1 : PRINT #1, "1234567"; : CLOSE #1
OPEN "two.txt" FOR OUTPUT AS #1 : CLOSE #1
FILES
CHDIR "games"
PRINT CWD$
FILES "*.BAS"
CHDIR "old"
PRINT CWD$
CHDIR ".."
CHDIR "../../.."
PRINT CWD$
CHDIR "/games/old"
OPEN "deep.txt" FOR OUTPUT AS #1 : PRINT #1, "deep" : CLOSE #1
CHDIR "\"
PRINT DIR$("games/old/*", FILE)
' DIR$ hands out one name per call, then the empty text.
COPY "games/one.bas" TO "games/three.bas"
COPY "two.txt" TO "games/three.bas"
f$ = DIR$("games/*.bas")
DO WHILE f$ <> ""
  PRINT "found "; f$
  f$ = DIR$()
LOOP
PRINT "[" + DIR$ + "]"
PRINT DIR$("*", DIR); " "; DIR$("*", ALL); " "; DIR$("g*")
RENAME "two.txt" AS "games/moved.txt"
RENAME "games" AS "saves"
FILES "saves/*"
CHDIR "saves"
FILES
CHDIR "/"
' Names are case-sensitive, as on the board's flash: SAVES/ONE.BAS is
' another name than saves/one.bas, and it is not there.
ON ERROR SKIP
OPEN "SAVES/ONE.BAS" FOR INPUT AS #1
try "another case"
OPEN "saves/one.bas" FOR INPUT AS #1
LINE INPUT #1, l$
PRINT "the same case: "; l$
CLOSE #1
KILL "saves/one.bas"
PRINT MM.INFO(EXISTS FILE "saves/one.bas")
DRIVE "a:"
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
ON ERROR SKIP
KILL "saves"
try "kill a folder"
ON ERROR SKIP
KILL "nothing.txt"
try "kill a missing file"
ON ERROR SKIP
RENAME "saves/three.bas" AS "saves/moved.txt"
try "rename onto an existing name"
ON ERROR SKIP
RENAME "nothing" AS "x"
try "rename a missing name"
ON ERROR SKIP
COPY "nothing" TO "x"
try "copy a missing file"
ON ERROR SKIP
MKDIR "saves"
try "make an existing folder"
ON ERROR SKIP
RMDIR "saves"
try "remove a folder with entries"
ON ERROR SKIP
RMDIR "nothing"
try "remove a missing folder"
ON ERROR SKIP
CHDIR "saves/three.bas"
try "chdir to a file"
ON ERROR SKIP
DRIVE "B:"
try "drive b"
ON ERROR SKIP
KILL "b:x"
try "b: name"
ON ERROR SKIP
RENAME "x" "y"
try "rename without AS"
ON ERROR SKIP
COPY "x", "y"
try "copy without TO"
ON ERROR SKIP
PRINT DIR$("*", FOLDERS)
try "dir$ bad kind"
ON ERROR SKIP
PRINT DIR$("*", FILE
try "dir$ without )"
KILL "saves/three.bas"
KILL "saves/moved.txt"
KILL "saves/old/deep.txt"
RMDIR "saves/old"
RMDIR "saves"
FILES
