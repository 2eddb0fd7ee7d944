/*
 * Puts the tree chart choices given on the command line over the fields of a CTreeOptionsDlg. Add
 * registers the options, Check reports the orientation or name format the dialog does not offer,
 * and Apply stores what was given. The accepted words and the number range come from the dialog's
 * own tables. Apply reports nothing and skips a value it cannot use, so Check has to run first for
 * the user to hear of it.
 */
#include "cli/TreeOptionArgs.h"

#include "platform/DataExchange.h"

#include <CLI/CLI.hpp>

namespace {

constexpr const char* kGroup = "Tree Chart Options";

// Also false for a null pointer, so Check and Apply pass over these options if Add has not run.
bool Given(const CLI::Option* o) {
    return o && o->count() > 0;
}

std::string OrientationWords() {
    std::string out;
    for (const CTreeOptionsDlg::Choice& c : CTreeOptionsDlg::Orientations())
        out += (out.empty() ? "" : " or ") + std::string(c.keyword);
    return out;
}

std::string NameFormatHelp() {
    std::string out = "name format:";
    for (const CTreeOptionsDlg::Choice& c : CTreeOptionsDlg::NameFormats())
        out += " " + std::string(c.keyword) + " \"" + std::string(c.label) + "\"";
    return out + " (default 1)";
}

// Name formats are numbered from 0: with four of them the highest accepted number would be 3.
long LastNameFormat() {
    return static_cast<long>(CTreeOptionsDlg::NameFormats().size()) - 1;
}

} // namespace

void TreeOptionArgs::Add(CLI::App& sub) {
    for (const auto& f : TreeOptionsChecks()) {
        const std::string name = "--" + std::string(f.option);
        const std::string words = "\"" + std::string(f.label) + "\"";
        Switch c;
        c.on =
            sub.add_flag(name)->description(words + " on: " + std::string(f.help))->group(kGroup);
        // The pair has three states: on, off, and neither, which leaves the dialog's field alone.
        // Giving both flags fails the parse.
        c.off = sub.add_flag("--no-" + std::string(f.option))
                    ->description(words + " off")
                    ->group(kGroup)
                    ->excludes(c.on);
        // One entry per table row, in table order, since Apply pairs the two by index.
        m_checks.push_back(c);
    }
    m_orientationOption =
        sub.add_option("--tree-orientation", m_orientation,
                       "ancestors on the left (default) or on the right: " + OrientationWords())
            ->group(kGroup);
    m_nameFormatOption =
        sub.add_option("--tree-name-format", m_nameFormat, NameFormatHelp())->group(kGroup);
}

std::vector<std::string> TreeOptionArgs::Check() const {
    std::vector<std::string> failures;
    if (Given(m_orientationOption)) {
        bool known = false;
        for (const CTreeOptionsDlg::Choice& c : CTreeOptionsDlg::Orientations())
            known = known || c.keyword == m_orientation;
        if (!known)
            failures.push_back("--tree-orientation: Please choose " + OrientationWords() + ".");
    }
    if (Given(m_nameFormatOption)) {
        long n = 0;
        const std::string message = ddx::ParseInteger(m_nameFormat, 0, LastNameFormat(), n);
        if (!message.empty())
            failures.push_back("--tree-name-format: " + message);
    }
    return failures;
}

void TreeOptionArgs::Apply(CTreeOptionsDlg& dlg) const {
    const auto fields = TreeOptionsChecks();
    for (size_t i = 0; i < fields.size() && i < m_checks.size(); ++i) {
        if (Given(m_checks[i].on))
            fields[i].StoreCheck(dlg, true);
        else if (Given(m_checks[i].off))
            fields[i].StoreCheck(dlg, false);
    }
    if (Given(m_orientationOption))
        for (const CTreeOptionsDlg::Choice& c : CTreeOptionsDlg::Orientations())
            if (c.keyword == m_orientation)
                dlg.m_nOrientation = c.value;
    long n = 0;
    // Check keeps no number, so the text is parsed again here; text that fails leaves the field as
    // it was.
    if (Given(m_nameFormatOption) &&
        ddx::ParseInteger(m_nameFormat, 0, LastNameFormat(), n).empty())
        dlg.m_nNameFormat = static_cast<int16_t>(n);
}
