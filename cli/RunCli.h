#pragma once
// The whole of kinfolio-cli as a function: parses the arguments (without the program name),
// runs the chosen command against the streams and returns the exit status.

#include <iosfwd>
#include <string>
#include <vector>

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
