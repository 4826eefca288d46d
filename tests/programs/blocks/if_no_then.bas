IF (1 +
