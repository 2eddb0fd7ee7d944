/*
 * Defines the report settings with their starting values, which ResetToDefaults repeats.
 */
#include "document/PrintOptions.h"

float g_fMarginLeft = 0.25f;
float g_fMarginTop = 0.25f;
float g_fMarginRight = 0.25f;
float g_fMarginBottom = 0.25f;

std::string g_strPrintFontFace = "Arial";
int16_t g_nPrintFontHeight = 45;
