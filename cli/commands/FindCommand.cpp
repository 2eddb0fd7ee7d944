// kinfolio-cli find FILE TEXT [--after NAME] [--json] [--alt-date-order]: the persons that Find
// Person and then Find Next after Find Next reach, in that order.
#include "cli/CliDocument.h"
#include "cli/Command.h"
#include "cli/DateOrderOption.h"
#include "cli/JsonWriter.h"
#include "document/CFindPersonDlg.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace {

// Runs one search to its end. Each name found is handed back as the starting point of the next
// search, and nothing is printed until all matches are collected.
class FindCommand : public Command {
public:
    std::string Name() const override { return "find"; }
    std::string Description() const override {
        return "List the persons whose names contain a text, as Find Person and Find Next reach "
               "them";
    }
    void Setup(CLI::App& sub) override {
        sub.add_option("FILE", m_path, "Database or GEDCOM file")->required();
        sub.add_option("TEXT", m_text, "Any part of a name, in any case")->required();
        sub.add_option("--after", m_after,
                       "Start after this person, as Find Next does from the person shown");
        sub.add_flag("--json", m_json, "Write JSON for scripts");
        m_dateOrder.Add(sub);
    }
    int Run(CliStreams& io) override {
        CFindPersonDlg search;
        search.m_strSearch = m_text;
        // Checked before the file is opened, so a text the dialog would refuse costs no reading
        // and ends as a usage error.
        if (const std::string problem = search.ValidateOnOK(); !problem.empty()) {
            io.err << problem << "\n";
            return kExitUsage;
        }
        DateOrderOption::Scope order(m_dateOrder.alt);
        CliDocument d(io.err);
        if (!d.Open(m_path))
            return kExitFileError;
        // Stays empty without --after. FindPerson also answers with an empty name when it finds
        // nobody, so m_after is tested first to tell the two cases apart.
        std::string after;
        if (!m_after.empty()) {
            after = d.FindPerson(m_after);
            if (after.empty()) {
                io.err << "No person is named \"" << m_after << "\".\n";
                return kExitUsage;
            }
        }
        std::vector<std::string> matches;
        // The loop relies on FindNameContaining returning null after the last match. If "Ann Lee"
        // and "Bob Lee" match, the third call starts from "Bob Lee" and gets null; a search that
        // wrapped round to the start would never end.
        for (CPerson* p = d.doc.FindNameContaining(m_text, after); p;
             p = d.doc.FindNameContaining(m_text, p->m_strName))
            matches.push_back(p->m_strName);

        // Finding nobody is not an error: the output is an empty array or no lines, and the status
        // is still kExitOk.
        if (m_json) {
            JsonWriter json(io.out);
            json.BeginObject().Key("matches").BeginArray();
            for (const std::string& name : matches)
                json.String(name);
            json.EndArray().EndObject();
            io.out << "\n";
        } else {
            for (const std::string& name : matches)
                io.out << name << "\n";
        }
        return kExitOk;
    }

private:
    std::string m_path;
    std::string m_text;
    std::string m_after;
    bool m_json = false;
    DateOrderOption m_dateOrder;
};

CommandRegistration registration([] { return std::unique_ptr<Command>(new FindCommand); });

} // namespace
