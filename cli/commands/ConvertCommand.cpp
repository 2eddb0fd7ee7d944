// kinfolio-cli convert IN OUT: opens IN as File Open does and saves it as OUT as File Save As
// does (a name ending in .ged writes GEDCOM, any other the program's own format). --gedcom
// chooses the GEDCOM form as the two GEDCOM entries of Save As do.
#include "cli/CliDocument.h"
#include "cli/Command.h"
#include "cli/DateOrderOption.h"
#include "cli/LimitGedcomOption.h"

#include <CLI/CLI.hpp>

namespace {

class ConvertCommand : public Command {
public:
    std::string Name() const override { return "convert"; }
    std::string Description() const override {
        return "Open a database or GEDCOM file and save it under another name";
    }
    void Setup(CLI::App& sub) override {
        sub.add_option("IN", m_in, "File to open")->required();
        sub.add_option("OUT", m_out, "File to save (.ged: GEDCOM)")->required();
        sub.add_option("--gedcom", m_form,
                       "GEDCOM form of a .ged OUT: 5.0 for files that older programs read "
                       "back, 5.5.1 for today's programs and for exchange")
            ->check(CLI::IsMember({"5.0", "5.5.1"}))
            ->capture_default_str();
        m_dateOrder.Add(sub);
        m_limitGedcom.Add(sub);
    }
    int Run(CliStreams& io) override {
        DateOrderOption::Scope order(m_dateOrder.alt);
        CliDocument d(io.err);
        m_limitGedcom.ApplyTo(d.doc);
        // A file that no reader took opens as an empty database, which is no conversion of it.
        if (!d.Open(m_in) || d.doc.GetFormatRead() == CKinfolioDoc::FileFormat::none)
            return kExitFileError;
        d.doc.SetGedcomForm(GedcomFormNamed(m_form).value_or(GedcomForm::v50));
        return d.doc.DoSave(m_out) ? kExitOk : kExitFileError;
    }

private:
    std::string m_in;
    std::string m_out;
    std::string m_form = "5.0";
    DateOrderOption m_dateOrder;
    LimitGedcomOption m_limitGedcom;
};

CommandRegistration registration([] { return std::unique_ptr<Command>(new ConvertCommand); });

} // namespace
