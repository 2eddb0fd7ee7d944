#pragma once
// The options of `kinfolio-cli report` that stand for the fields of the People Selection and
// Report Setup dialogs. They are made from the dialogs' own field tables, so that the command
// line offers exactly what the dialogs do, with the same ranges and messages. Each option given
// overrides what the dialog would have shown; an option left out keeps it.

#include "document/CPeopleSelectDlg.h"
#include "document/CReportSetupDlg.h"
#include "platform/DialogField.h"

#include <map>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

class ReportOptions {
public:
    void Add(CLI::App& sub);

    // Every value given, checked as the dialogs check them: the messages of those that fail,
    // each naming its option.
    std::vector<std::string> Check() const;

    // OK in People Selection: the fields as shown, with the options given put over them.
    FieldFailure ConfirmPeopleSelect(CPeopleSelectDlg& dlg) const;
    // OK in Report Setup; shown holds the fields as the dialog showed them when it opened.
    FieldFailure ConfirmReportSetup(CReportSetupDlg& setup, const CReportSetupDlg& shown) const;
    // The report font options, as the font dialog would set them.
    void ApplyFont(CReportSetupDlg& setup) const;

private:
    struct Given {
        CLI::Option* on = nullptr;  // the option, or for a check box its switching-on flag
        CLI::Option* off = nullptr; // a check box's --no- flag
        std::string value;
    };
    const Given* Find(std::string_view option) const;
    template <typename Dlg>
    FieldFailure Confirm(Dlg& dlg, const Dlg& shown,
                         std::span<const DialogField<Dlg>> fields) const;
    template <typename Dlg>
    void AddFields(CLI::App& sub, std::span<const DialogField<Dlg>> fields, const char* group);
    template <typename Dlg>
    void CheckFields(std::span<const DialogField<Dlg>> fields,
                     std::vector<std::string>& failures) const;

    std::map<std::string, Given, std::less<>> m_given;
    CLI::Option* m_sortOption = nullptr;
    std::string m_sort;
    CLI::Option* m_faceOption = nullptr;
    std::string m_face;
    CLI::Option* m_heightOption = nullptr;
    std::string m_height;
};
