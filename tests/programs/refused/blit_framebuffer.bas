PRINT "must not run"
BLIT FRAMEBUFFER F, N, 0, 0, 0, 0, 10, 10
