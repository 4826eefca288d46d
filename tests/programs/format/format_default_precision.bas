' FORMAT$ without a precision gives 4 digits for %f, %e and %g, as the boards do.
PRINT FORMAT$(45, "%f"); "|"; FORMAT$(3.14159265, "%g"); "|"; FORMAT$(1.5, "%e"); "|"; FORMAT$(-2, "%8f")
PRINT FORMAT$(1234.5); "|"; FORMAT$(12345678); "|"; FORMAT$(0.5, "%#g"); "|"; FORMAT$(3.14159265, "%.6g")
