#include "cli/RunCli.h"
#include "cli/TeardownHelper.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // Past the process's file size limit a write fails and the save says so; by default the
    // signal would end the program and take the unsaved database with it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = RunCli(args, std::cout, std::cerr);
    // From the memory of some 50,000 persons on, the end need not wait for the system to take
    // it back (see TeardownHelper.h).
    LeaveTeardownToHelper(size_t(64) << 20);
    return status;
}
