#pragma once
// The tree chart's options for the whole program. The options file keeps them between runs; the
// Tree Chart Options dialog changes them.

#include <cstdint>

extern int16_t g_bTreePicture;     // draw each person's picture
extern int16_t g_nTreeNameFormat;  // the name format of the boxes
extern int16_t g_nTreeOrientation; // 0 ancestors on the left, 1 on the right
extern int16_t g_bTreeBiography;   // up to three lines of biography
extern int16_t g_bTreeYears;       // birth and death years
