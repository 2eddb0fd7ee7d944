/*
 * Collects command factories during static initialisation and later builds a fresh, sorted set of
 * commands from them.
 */
#include "cli/Command.h"

#include <algorithm>

namespace {

std::vector<CommandFactory>& Factories() {
    // A function-local static is built on the first call, so registrations in different source
    // files can run in any order.
    static std::vector<CommandFactory> factories;
    return factories;
}

} // namespace

CommandRegistration::CommandRegistration(CommandFactory factory) {
    Factories().push_back(factory);
}

std::vector<std::unique_ptr<Command>> CreateCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    for (CommandFactory f : Factories())
        commands.push_back(f());
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
    return commands;
}
