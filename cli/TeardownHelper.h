#pragma once
// A process with a large database in memory takes the system a while to end: every page is
// given back before whoever waits for the process (a shell, a script) hears that it ended, a
// tenth of a second and more at a million persons. So just before the program ends it starts a
// helper that shares its memory and nothing else; the program then ends at once, and the
// helper, which the system ends as soon as the program is gone, gives the memory back.

#include <cstddef>

// Does nothing while less than `fromBytes` of the program's memory is in use, or where the
// system offers no way. Call it last: the helper lives until the calling thread ends.
void LeaveTeardownToHelper(size_t fromBytes);
