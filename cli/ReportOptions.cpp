/*
 * Puts the fields of two dialogs on the command line and later confirms those dialogs with what
 * was typed. AddFields registers the options of a field table and keeps their handles in m_given.
 * After parsing, Check lists the bad values, and the Confirm methods send typed values, or else
 * the ones the dialog shows, through ExchangeFields. The sort key and the font are registered and
 * applied apart from those tables. Add must run before parsing, and this object must stay in place
 * until then, because CLI11 writes into its members.
 */
#include "cli/ReportOptions.h"

#include "document/PeopleSelectFields.h"
#include "document/ReportSetupFields.h"
#include "platform/DataExchange.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>

namespace {

// A check box's words without the mnemonic mark: "Only people still alive".
std::string Plain(std::string_view label) {
    std::string out;
    for (size_t i = 0; i < label.size(); ++i) {
        // The mark is dropped and the character after it kept, so "&Only" gives "Only" and "&&"
        // gives one "&"; a mark at the very end stays.
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        out += label[i];
    }
    return out;
}

std::string SortKeywords() {
    std::string out;
    // A bar follows each keyword and the no-sort word closes the list, so the help text and the
    // message from Check offer the same choices.
    for (const SortKeyChoice& c : SortKeyChoices())
        out += std::string(c.keyword) + "|";
    return out + std::string(kNoSortKeyword);
}

} // namespace

template <typename Dlg>
void ReportOptions::AddFields(CLI::App& sub, std::span<const DialogField<Dlg>> fields,
                              const char* group) {
    using Kind = typename DialogField<Dlg>::Kind;
    for (const DialogField<Dlg>& f : fields) {
        Given& g = m_given[std::string(f.option)];
        const std::string name = "--" + std::string(f.option);
        if (f.kind == Kind::check) {
            const std::string words = "\"" + Plain(f.label) + "\"";
            g.on = sub.add_flag(name)->description(words + " on: " + std::string(f.help));
            g.on->group(group);
            // Two flags give three states: on, off, and not given, which keeps the dialog's value.
            // The exclusion makes the parser reject a command line with both, so Confirm need not
            // choose between them.
            g.off = sub.add_flag("--no-" + std::string(f.option))->description(words + " off");
            g.off->group(group)->excludes(g.on);
        } else {
            // The option holds a reference to g.value, so the map entry has to stay where it is
            // until parsing ends.
            g.on = sub.add_option(name, g.value, std::string(f.help))->group(group);
        }
    }
}

void ReportOptions::Add(CLI::App& sub) {
    AddFields(sub, SelectionCriteria(), "People Selection");
    m_sortOption =
        sub.add_option("--sort", m_sort, "sort key: " + SortKeywords())->group("People Selection");
    AddFields(sub, ReportSetupFields(), "Report Setup");
    m_faceOption = sub.add_option("--font-face", m_face, "report font face (default Arial)")
                       ->group("Report Setup");
    m_heightOption = sub.add_option("--font-height", m_height,
                                    "report font height in units of 1/300 inch: positive the "
                                    "line, negative the character (default 45)")
                         ->group("Report Setup");
}

const ReportOptions::Given* ReportOptions::Find(std::string_view option) const {
    auto it = m_given.find(option);
    return it == m_given.end() ? nullptr : &it->second;
}

template <typename Dlg>
void ReportOptions::CheckFields(std::span<const DialogField<Dlg>> fields,
                                std::vector<std::string>& failures) const {
    for (const DialogField<Dlg>& f : fields) {
        const Given* g = Find(f.option);
        // Check boxes have no text to validate, and an option that was not typed leaves the
        // dialog's own value in force.
        if (f.kind == DialogField<Dlg>::Kind::check || !g || !g->on || g->on->count() == 0)
            continue;
        const std::string message = f.Validate(g->value);
        if (!message.empty())
            failures.push_back("--" + std::string(f.option) + ": " + message);
    }
}

// Failures are gathered rather than ending at the first, so one run can show them together.
std::vector<std::string> ReportOptions::Check() const {
    std::vector<std::string> failures;
    CheckFields(SelectionCriteria(), failures);
    if (m_sortOption && m_sortOption->count() > 0) {
        const auto choices = SortKeyChoices();
        const bool known = m_sort == kNoSortKeyword ||
                           std::any_of(choices.begin(), choices.end(),
                                       [&](const SortKeyChoice& c) { return c.keyword == m_sort; });
        if (!known)
            failures.push_back("--sort: Please choose one of " + SortKeywords() + ".");
    }
    CheckFields(ReportSetupFields(), failures);
    if (m_faceOption && m_faceOption->count() > 0 && m_face.empty())
        failures.push_back("--font-face: Please name a font.");
    // Needed only as a target for the parser: the number is dropped here, and ApplyFont parses the
    // same text again. The accepted range is -32768 to 32767.
    long height = 0;
    if (m_heightOption && m_heightOption->count() > 0) {
        const std::string message = ddx::ParseInteger(m_height, std::numeric_limits<int16_t>::min(),
                                                      std::numeric_limits<int16_t>::max(), height);
        if (!message.empty())
            failures.push_back("--font-height: " + message);
    }
    return failures;
}

// Runs the field exchange with two callbacks in place of the dialog's controls: one gives a
// control's text, the other a check box's state. What was not typed comes from shown, so shown
// must be a separate object from dlg.
template <typename Dlg>
FieldFailure ReportOptions::Confirm(Dlg& dlg, const Dlg& shown,
                                    std::span<const DialogField<Dlg>> fields) const {
    auto given = [&](int id) -> const Given* {
        for (const DialogField<Dlg>& f : fields)
            if (f.controlId == id)
                return Find(f.option);
        return nullptr;
    };
    auto field = [&](int id) -> const DialogField<Dlg>& {
        // Valid only for ids present in fields, the same table that is handed to ExchangeFields
        // below.
        return *std::find_if(fields.begin(), fields.end(),
                             [&](const DialogField<Dlg>& f) { return f.controlId == id; });
    };
    return ExchangeFields(
        dlg, fields,
        [&](int id) {
            const Given* g = given(id);
            return g && g->on && g->on->count() > 0 ? g->value : field(id).Show(shown);
        },
        [&](int id) {
            const Given* g = given(id);
            if (g && g->on && g->on->count() > 0)
                return true;
            if (g && g->off && g->off->count() > 0)
                return false;
            return field(id).Checked(shown);
        });
}

FieldFailure ReportOptions::ConfirmPeopleSelect(CPeopleSelectDlg& dlg) const {
    // A copy, because the exchange writes to dlg while the fallback values are still being read.
    const CPeopleSelectDlg shown = dlg;
    FieldFailure failure = Confirm(dlg, shown, SelectionCriteria());
    if (failure.Failed() || !m_sortOption || m_sortOption->count() == 0)
        return failure;
    // This value remains when the no-sort keyword was typed, as that word is not among the choices
    // searched below. Check is what rejects unknown words.
    dlg.m_nSortOrder = -1;
    for (const SortKeyChoice& c : SortKeyChoices())
        if (c.keyword == m_sort)
            dlg.m_nSortOrder = c.key;
    return failure;
}

FieldFailure ReportOptions::ConfirmReportSetup(CReportSetupDlg& setup,
                                               const CReportSetupDlg& shown) const {
    return Confirm(setup, shown, ReportSetupFields());
}

void ReportOptions::ApplyFont(CReportSetupDlg& setup) const {
    const bool face = m_faceOption && m_faceOption->count() > 0;
    const bool height = m_heightOption && m_heightOption->count() > 0;
    if (!face && !height)
        return;
    // Reading and storing at the same 300 by 300 matches the unit of --font-height: 45 typed means
    // 45/300, or 0.15 inch.
    SurfaceFont font = setup.FontForDialog(300, 300);
    if (face)
        font.face = m_face;
    // Starting from the current height lets --font-face alone change the face and keep the size.
    long h = font.height;
    if (height)
        ddx::ParseInteger(m_height, std::numeric_limits<int16_t>::min(),
                          std::numeric_limits<int16_t>::max(), h);
    font.height = static_cast<int>(h);
    setup.OnFontChosen(font, 300, 300);
}
