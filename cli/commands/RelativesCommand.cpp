// kinfolio-cli relatives FILE NAME [--json] [--alt-date-order]: the persons genetically linked
// to NAME, each with its generation (negative above, positive below) and its position among the
// parents or children it was reached through, and the generations found above and below.
#include "cli/CliDocument.h"
#include "cli/Command.h"
#include "cli/DateOrderOption.h"
#include "cli/JsonWriter.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

namespace {

// Makes the named person current, lets the document mark the relatives, then gathers the marked
// persons from the registry and prints them by generation. The marks are left on the persons
// themselves, so the steps of Run depend on their order.
class RelativesCommand : public Command {
public:
    std::string Name() const override { return "relatives"; }
    std::string Description() const override {
        return "Mark the ancestors and descendants of a person by generation, as the reports do";
    }
    void Setup(CLI::App& sub) override {
        sub.add_option("FILE", m_path, "Database or GEDCOM file")->required();
        sub.add_option("NAME", m_name, "The person to start from")->required();
        sub.add_flag("--json", m_json, "Write JSON for scripts");
        m_dateOrder.Add(sub);
    }
    int Run(CliStreams& io) override {
        DateOrderOption::Scope order(m_dateOrder.alt);
        CliDocument d(io.err);
        if (!d.Open(m_path))
            return kExitFileError;
        const std::string name = d.FindPerson(m_name);
        // A wrong name is a usage error, unlike a file that cannot be opened.
        if (name.empty()) {
            io.err << "No person is named \"" << m_name << "\".\n";
            return kExitUsage;
        }
        // MarkRelatives is given no person and works from the current one, so this has to come
        // first.
        d.doc.GoToPerson(name);
        int ancestors = 0;
        int descendants = 0;
        d.doc.MarkRelatives(&ancestors, &descendants);

        // From the oldest generation down; within one, in registry order.
        std::vector<const CPerson*> marked;
        // A tag above 0 is what tells a marked person from the rest. The list holds plain pointers
        // into the registry, so the document must stay open and unchanged until the output is
        // written.
        for (const auto& entry : d.doc.m_mapPersons)
            if (entry.value->GetTag() > 0)
                marked.push_back(entry.value.get());
        // The sort has to be stable to keep registry order within a generation: persons A, B, C, D
        // with generations 0, -1, 1, -1 come out as B, D, A, C.
        std::stable_sort(marked.begin(), marked.end(), [](const CPerson* a, const CPerson* b) {
            return a->GetGeneration() < b->GetGeneration();
        });

        if (m_json) {
            JsonWriter json(io.out);
            json.BeginObject().Key("persons").BeginArray();
            for (const CPerson* p : marked)
                json.BeginObject()
                    .Key("name")
                    .String(p->m_strName)
                    .Key("generation")
                    .Number(p->GetGeneration())
                    .Key("order")
                    .Number(p->GetOrder())
                    .EndObject();
            json.EndArray();
            json.Key("ancestor_generations").Number(ancestors);
            json.Key("descendant_generations").Number(descendants);
            json.EndObject();
            io.out << "\n";
        } else {
            // The name comes last because it may contain spaces; a reader can split off the two
            // numbers and take the rest of the line as the name.
            io.out << "generation order name\n";
            for (const CPerson* p : marked)
                io.out << p->GetGeneration() << " " << p->GetOrder() << " " << p->m_strName << "\n";
            io.out << "Ancestor generations: " << ancestors << "\n";
            io.out << "Descendant generations: " << descendants << "\n";
        }
        return kExitOk;
    }

private:
    std::string m_path;
    std::string m_name;
    bool m_json = false;
    DateOrderOption m_dateOrder;
};

CommandRegistration registration([] { return std::unique_ptr<Command>(new RelativesCommand); });

} // namespace
