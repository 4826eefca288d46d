' A folder that does not exist, or is gone, holds nothing: DIR$ finds no
' name and FILES lists nothing, and neither is an error.
PRINT "[" + DIR$("nothere/*", ALL) + "]"
PRINT "[" + DIR$("nothere/", DIR) + "]"
PRINT "[" + DIR$() + "]"
MKDIR "sub"
CHDIR "sub"
RMDIR "/sub"
FILES
PRINT "[" + DIR$("*", ALL) + "]"
CHDIR "/"
FILES
