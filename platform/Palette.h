#pragma once
// The colours a picture asks the display for, taken from its colour table in table order.

#include "platform/Surface.h"

#include <vector>

struct Palette {
    std::vector<SurfaceColor> entries;
};
