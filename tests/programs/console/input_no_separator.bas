INPUT "x" a
