/*
 * Defines the flag for black-and-white chart painting, initially off.
 */
#include "graphics/PrintMonochrome.h"

int g_bPrintMonochromeChart = 0;
