// kinfolio-cli info FILE: the format read, the four counts of the About box and the current
// person.
#include "cli/CliDocument.h"
#include "cli/Command.h"
#include "cli/DateOrderOption.h"
#include "cli/LimitGedcomOption.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace {

// Prints a fixed set of "label: value" lines about one opened file. Scripts may split on these
// labels, so changing their wording or order can break them.
class InfoCommand : public Command {
public:
    std::string Name() const override { return "info"; }
    std::string Description() const override {
        return "Show the format, the counts and the current person of a database";
    }
    void Setup(CLI::App& sub) override {
        sub.add_option("FILE", m_path, "Database or GEDCOM file")->required();
        m_dateOrder.Add(sub);
        m_limitGedcom.Add(sub);
    }
    int Run(CliStreams& io) override {
        // Declared before the document, so it is in place while the file is read and is destroyed
        // after the document.
        DateOrderOption::Scope order(m_dateOrder.alt);
        CliDocument d(io.err);
        // Has to come before Open, or the file would be read without the option.
        m_limitGedcom.ApplyTo(d.doc);
        if (!d.Open(m_path))
            return kExitFileError;
        const std::string format = d.FormatName();
        const CKinfolioDoc::LinkCounts counts = d.doc.GetLinkCounts();
        // An empty format name is shown as "none" and is no failure here, whereas convert refuses
        // a file whose format is none.
        io.out << "format: " << (format.empty() ? "none" : format) << "\n"
               << "persons: " << d.doc.GetPersonCount() << "\n"
               << "partnerships: " << d.doc.GetPartnershipCount() << "\n"
               << "ancestors: " << counts.ancestors << "\n"
               << "pictures: " << counts.pictures << "\n"
               << "current: " << d.doc.m_current.m_strName << "\n";
        return kExitOk;
    }

private:
    std::string m_path;
    DateOrderOption m_dateOrder;
    LimitGedcomOption m_limitGedcom;
};

CommandRegistration registration([] { return std::unique_ptr<Command>(new InfoCommand); });

} // namespace
