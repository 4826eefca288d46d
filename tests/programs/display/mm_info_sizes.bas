' MM.INFO( ) gives the panel's and the font's sizes as the MM. values do.
PRINT MM.INFO(HRES); MM.INFO(VRES); " ="; MM.HRES; MM.VRES
PRINT MM.INFO(FONTWIDTH); MM.INFO(FONTHEIGHT); " ="; MM.FONTWIDTH; MM.FONTHEIGHT
FONT 7, 3
PRINT MM.INFO(fontwidth); MM.INFO$(FontHeight); " ="; MM.FONTWIDTH; MM.FONTHEIGHT
