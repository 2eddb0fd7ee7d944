// kinfolio-cli report FILE --kind KIND: a report as a PDF or as page images, made the way a user
// makes it: the report-type button (its presets, then People Selection confirmed with OK, so
// its sort key orders the persons), then Report Setup confirmed with OK. Options override what
// the dialogs would have shown.
#include "cli/CliDocument.h"
#include "cli/CliDrawingLoader.h"
#include "cli/Command.h"
#include "cli/DateOrderOption.h"
#include "cli/ReportOptions.h"
#include "cli/ReportSettingsScope.h"
#include "cli/TreeOptionArgs.h"
#include "document/ProgramOptions.h"
#include "platform/IniFile.h"
#include "reports/ReportKinds.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace {

// The People Selection dialog as the command answers it: the options over the fields shown,
// then OK. Everything else goes to the command's own host.
class ConfirmingHost : public UiHost {
public:
    ConfirmingHost(UiHost& host, const ReportOptions& options) : m_host(host), m_options(options) {}
    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& caption) override {
        return m_host.MessageBox(text, buttons, icon, caption);
    }
    bool RunPeopleSelect(CPeopleSelectDlg& dlg) override {
        failure = m_options.ConfirmPeopleSelect(dlg);
        return !failure.Failed();
    }
    FieldFailure failure;

private:
    UiHost& m_host;
    const ReportOptions& m_options;
};

std::string KindKeywords() {
    std::string out;
    for (const ReportKind& k : ReportKinds())
        out += (out.empty() ? "" : "|") + std::string(k.keyword);
    return out;
}

class ReportCommand : public Command {
public:
    std::string Name() const override { return "report"; }
    std::string Description() const override {
        return "Make a report as a PDF file or as one PNG image per page";
    }
    void Setup(CLI::App& sub) override {
        sub.add_option("FILE", m_path, "Database or GEDCOM file")->required();
        sub.add_option("--kind", m_kind, "report: " + KindKeywords())->required();
        sub.add_option("--person", m_person,
                       "make this person current first (default: the file's current person)");
        CLI::Option* pdf = sub.add_option("-o,--output", m_pdf, "PDF file to write");
        sub.add_option("--png", m_png, "folder for page images page-001.png, ...")->excludes(pdf);
        sub.add_option("--paper", m_paper, "page size: letter (default) or a4");
        m_options.Add(sub);
        m_tree.Add(sub);
        m_dateOrder.Add(sub);
    }

    int Run(CliStreams& io) override {
        const ReportKind* kind = FindReportKind(m_kind);
        if (!kind)
            return Usage(io, "--kind: Please choose one of " + KindKeywords() + ".");
        if (!kind->create)
            return Usage(io, "the " + std::string(kind->name) +
                                 " report is not built yet; built: " + BuiltKinds() + ".");
        if (m_pdf.empty() == m_png.empty())
            return Usage(io, "Please give -o OUT.pdf or --png DIR.");
        if (m_paper != "letter" && m_paper != "a4")
            return Usage(io, "--paper: Please choose letter or a4.");
        std::vector<std::string> failures = m_options.Check();
        for (std::string& f : m_tree.Check())
            failures.push_back(std::move(f));
        for (const std::string& f : failures)
            io.err << "kinfolio-cli report: " << f << "\n";
        if (!failures.empty())
            return kExitUsage;

        // Before the file is read: a program without its drawing part makes no report.
        std::string missing;
        const CliDrawing* drawing = LoadCliDrawing(missing);
        if (!drawing) {
            io.err << "kinfolio-cli report: cannot make PDF/PNG: " << missing << "\n";
            return kExitFileError;
        }

        DateOrderOption::Scope order(m_dateOrder.alt);
        ReportSettingsScope settings;
        // The tree chart options as the program would start with them; without an options file
        // the defaults.
        IniFile ini;
        ini.Load(program_options::FilePath());
        program_options::ReadTreeOptions(ini);
        CTreeOptionsDlg tree;
        tree.LoadOptions();
        m_tree.Apply(tree);
        tree.StoreOptions();
        CliDocument d(io.err);
        if (!d.Open(m_path))
            return kExitFileError;
        if (!m_person.empty()) {
            const std::string name = d.FindPerson(m_person);
            if (name.empty())
                return Usage(io,
                             "--person: nobody is called \"" + m_person + "\" in " + m_path + ".");
            d.doc.GoToPerson(name);
        }

        CReportSetupDlg& setup = d.doc.m_reportSetup;
        const CReportSetupDlg shown = setup; // the Report Setup dialog as it opens
        m_options.ApplyFont(setup);
        ConfirmingHost confirm(d.host, m_options);
        setup.OnReportTypeButton(kind->kind, confirm);
        if (confirm.failure.Failed())
            return Usage(io, confirm.failure.message);
        const FieldFailure failure = m_options.ConfirmReportSetup(setup, shown);
        if (failure.Failed())
            return Usage(io, failure.message);
        setup.m_nReportKind = kind->kind;

        const CliReportPages result = drawing->writeReport(d.doc, m_pdf, m_png, m_paper == "a4");
        if (!result.ok) {
            io.err << "kinfolio-cli report: " << result.error << "\n";
            return kExitFileError;
        }
        io.out << (m_pdf.empty() ? m_png : m_pdf) << ": " << result.pages
               << (result.pages == 1 ? " page" : " pages") << "\n";
        return kExitOk;
    }

private:
    static int Usage(CliStreams& io, const std::string& message) {
        io.err << "kinfolio-cli report: " << message << "\n";
        return kExitUsage;
    }
    static std::string BuiltKinds() {
        std::string out;
        for (const ReportKind& k : ReportKinds())
            if (k.create)
                out += (out.empty() ? "" : ", ") + std::string(k.keyword);
        return out;
    }

    std::string m_path;
    std::string m_kind;
    std::string m_person;
    std::string m_pdf;
    std::string m_png;
    std::string m_paper = "letter";
    ReportOptions m_options;
    TreeOptionArgs m_tree;
    DateOrderOption m_dateOrder;
};

CommandRegistration registration([] { return std::unique_ptr<Command>(new ReportCommand); });

} // namespace
