// kinfolio-cli roots FILE [--json] [--alt-date-order]: the list Go To Last Name shows, the
// persons without known ancestors, last name first, in the list's order.
#include "cli/CliDocument.h"
#include "cli/Command.h"
#include "cli/DateOrderOption.h"
#include "cli/JsonWriter.h"
#include "document/CPickPersonDlg.h"
#include "document/NameMapKeys.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace {

// Opens the file and writes one line, or one JSON string, for each entry the pick list makes of
// the document's roots. Setup binds the options to the members, so the command line must be parsed
// before Run reads them. The dialog object is never shown, only asked for its entries.
class RootsCommand : public Command {
public:
    std::string Name() const override { return "roots"; }
    std::string Description() const override {
        return "List the persons without known ancestors, last name first, as Go To Last Name "
               "does";
    }
    void Setup(CLI::App& sub) override {
        sub.add_option("FILE", m_path, "Database or GEDCOM file")->required();
        sub.add_flag("--json", m_json, "Write JSON for scripts");
        m_dateOrder.Add(sub);
    }
    int Run(CliStreams& io) override {
        // Named, so that it lasts until Run returns; an unnamed temporary would end on this line,
        // before the file is opened.
        DateOrderOption::Scope order(m_dateOrder.alt);
        CliDocument d(io.err);
        if (!d.Open(m_path))
            return kExitFileError;
        const BucketMap<CPerson*> roots = d.doc.LastNameRoots();
        const NameMapKeys keys(roots);
        CPickPersonDlg list;
        // The list holds only a pointer, so keys must stay alive until PickEntries has returned.
        list.m_pNameMap = &keys;
        const std::vector<std::string> entries = list.PickEntries();

        // Without roots the JSON still has its object and an empty array, while the plain form
        // writes nothing.
        if (m_json) {
            JsonWriter json(io.out);
            json.BeginObject().Key("roots").BeginArray();
            for (const std::string& e : entries)
                json.String(e);
            json.EndArray().EndObject();
            io.out << "\n";
        } else {
            for (const std::string& e : entries)
                io.out << e << "\n";
        }
        return kExitOk;
    }

private:
    std::string m_path;
    bool m_json = false;
    DateOrderOption m_dateOrder;
};

CommandRegistration registration([] { return std::unique_ptr<Command>(new RootsCommand); });

} // namespace
