' LIST VARIABLES with nothing declared.
LIST VARIABLES
