/*
 * Turns an argument list into one command run. Each command adds its options to a subcommand of
 * its own, the parse fills them in, and the command whose subcommand was parsed runs against the
 * two streams. Setup has to precede the parse, because the parse writes into what Setup
 * registered.
 */
#include "cli/RunCli.h"

#include "cli/CliDrawingLoader.h"
#include "cli/Command.h"

#include <CLI/CLI.hpp>

#include <ostream>

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app("Reads and converts Kinfolio family databases.", "kinfolio-cli");
    app.require_subcommand(1);
    std::vector<std::unique_ptr<Command>> commands = CreateCommands();
    std::vector<std::pair<CLI::App*, Command*>> subs;
    for (auto& command : commands) {
        CLI::App* sub = app.add_subcommand(command->Name(), command->Description());
        command->Setup(*sub);
        subs.emplace_back(sub, command.get());
    }

    // All strings are in place before their pointers are taken below; growing this vector
    // afterwards could leave argv dangling.
    std::vector<std::string> argv_strings = {"kinfolio-cli"};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<const char*> argv;
    for (const std::string& a : argv_strings)
        argv.push_back(a.c_str());
    // Both help exceptions derive from ParseError, so they are caught ahead of it; otherwise
    // asking for help would end as a usage error.
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        err << "kinfolio-cli: " << e.what() << "\n";
        err << "Run with --help for more information.\n";
        return kExitUsage;
    }

    CliStreams io{out, err};
    for (auto& [sub, command] : subs) {
        if (!sub->parsed())
            continue;
        const int status = command->Run(io);
        // A photo went unread because the drawing part is not there; the command said so, and
        // its result is not the whole one.
        return status == kExitOk && CliDrawingWasMissing() ? int(kExitFileError) : status;
    }
    return kExitUsage;
}
