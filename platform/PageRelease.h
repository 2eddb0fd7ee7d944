#pragma once
// Pages of a block still held: given back to the system, or had from it at once. A reader that
// goes through a large file once has no use for what lies behind it, and the file would
// otherwise sit in memory beside everything that was made of it.

#include <cstdint>
#include <span>

// The whole pages inside `bytes` go back to the system (the bytes at the edges, sharing a page
// with memory outside, stay). The block itself stays allocated and may be freed as usual; the
// bytes of the pages given back read as zeros from now on, so nobody may want them again.
void ReleasePages(std::span<const uint8_t> bytes);

// The whole pages inside `bytes` become the process's own at once, in one call, as if each had
// been written (what they hold stays as it is). A large block about to be filled in one go is
// then not handed out page by page by the system, one fault at a time.
void PreparePages(std::span<uint8_t> bytes);

// The free memory of the heap goes back to the system, as far as it fills whole pages. Work
// spread over several threads leaves what it let go of in the heaps of the threads that made
// it, where the thread that goes on alone never finds it again.
void ReturnFreeHeapMemory();
