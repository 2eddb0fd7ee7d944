#pragma once
// The options of `kinfolio-cli report` that stand for the Tree Chart Options dialog: its three
// check boxes (from the dialog's own table) and its two radio groups. The run starts from the
// tree options of the options file, as the program would; each option given overrides one
// field for this run, and the program-wide values are put back when the command ends.

#include "document/CTreeOptionsDlg.h"

#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

class TreeOptionArgs {
public:
    void Add(CLI::App& sub);
    // The messages of the values the dialog has no button for, each naming its option.
    std::vector<std::string> Check() const;
    // The fields as the dialog would open on them, with the options given put over them.
    void Apply(CTreeOptionsDlg& dlg) const;

private:
    struct Switch {
        CLI::Option* on = nullptr;
        CLI::Option* off = nullptr;
    };
    std::vector<Switch> m_checks; // in the order of TreeOptionsChecks()
    CLI::Option* m_orientationOption = nullptr;
    std::string m_orientation;
    CLI::Option* m_nameFormatOption = nullptr;
    std::string m_nameFormat;
};
