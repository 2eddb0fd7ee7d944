// The allocator of the programs. A large import builds its database of a few million small
// blocks on several threads at once, and the system's allocator keeps what one thread lets go of
// in that thread's own heap, where the threads that go on never find it again: the programs are
// linked with mimalloc, whose heaps give such memory back. Nothing in the program calls it;
// linking it is enough for every allocation to go through it. This file only tunes it.

#if defined(KINFOLIO_MIMALLOC)

#include <mimalloc.h>

namespace {

// Memory let go of goes back to the system at once, not a while later: the temporaries of an
// import are let go of while the database grows, and would otherwise sit beside it at its peak.
const bool g_tuned = [] {
    mi_option_set(mi_option_decommit_delay, 0);
    return true;
}();

} // namespace

#endif
