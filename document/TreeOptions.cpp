/*
 * Gives the options their starting values: pictures on, biography and years off.
 */
#include "document/TreeOptions.h"

int16_t g_bTreePicture = 1;
int16_t g_nTreeNameFormat = 1;
int16_t g_nTreeOrientation = 0;
int16_t g_bTreeBiography = 0;
int16_t g_bTreeYears = 0;
