#pragma once
// The program's images and help pages are compiled into the static library of the desktop
// program; a static library's resources must be registered by name before first use.

namespace app_resources {

// Registers the resources once; every user of ":/icons", ":/toolbar" or ":/help" calls it.
void Ensure();

} // namespace app_resources
