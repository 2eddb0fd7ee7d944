#include "cli/RunCli.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // Past the process's file size limit a write fails and the save says so; by default the
    // signal would end the program and take the unsaved database with it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, std::cout, std::cerr);
}
