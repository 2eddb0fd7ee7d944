#include "cli/TeardownHelper.h"

#if defined(__linux__)

#include <csignal>
#include <cstdio>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The helper runs on this stack in the program's memory, beside the program's own thread data.
// It therefore calls the system only directly, never through a library function that could
// touch that thread's data, and it changes nothing but its own stack.
alignas(64) char g_stack[16 * 1024];
pid_t g_program = 0;

int Helper(void*) {
    // Ended with the program, or at once if the program ended before this could be arranged.
    if (::syscall(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0 ||
        ::syscall(SYS_getppid) != g_program)
        return 0;
    // None of the program's files stays open in here: whoever reads its output sees the end
    // when the program ends.
    if (::syscall(SYS_close_range, 0u, ~0u, 0u) != 0)
        return 0;
    for (;;)
        ::syscall(SYS_ppoll, nullptr, 0, nullptr, nullptr, 0);
}

size_t ResidentBytes() {
    size_t pages = 0;
    size_t resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%zu %zu", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

void LeaveTeardownToHelper(size_t fromBytes) {
    if (ResidentBytes() < fromBytes)
        return;
    g_program = ::getpid();
    // Started with every signal held, so that none can run one of the program's handlers on
    // the program's memory; the one that ends it cannot be held.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    if (::pthread_sigmask(SIG_SETMASK, &all, &before) != 0)
        return;
    // No signal to the program when it ends: the program does not wait for it.
    ::clone(Helper, g_stack + sizeof g_stack, CLONE_VM, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

#else

void LeaveTeardownToHelper(size_t) {}

#endif
