#pragma once
// One command of kinfolio-cli. A command declares its options on its own sub-command and runs
// against the streams it is given, so the tests run it in process.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct CliStreams {
    std::ostream& out; // results
    std::ostream& err; // messages for a person at the terminal
};

// Exit statuses shared by every command.
enum CliExit : int {
    kExitOk = 0,
    kExitFileError = 1, // the open or the save failed with one of the document's errors
    kExitUsage = 2,     // a wrong command line
};

class Command {
public:
    virtual ~Command() = default;
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    // Adds the command's arguments and options to its sub-command.
    virtual void Setup(CLI::App& sub) = 0;
    // Runs once the command line was parsed; returns the exit status.
    virtual int Run(CliStreams& io) = 0;
};

using CommandFactory = std::unique_ptr<Command> (*)();

// Every registered command, a new instance each, ordered by name.
std::vector<std::unique_ptr<Command>> CreateCommands();

// A command registers itself with a static object of this type in its own file:
//   static CommandRegistration reg([] { return std::unique_ptr<Command>(new InfoCommand); });
struct CommandRegistration {
    explicit CommandRegistration(CommandFactory factory);
};
