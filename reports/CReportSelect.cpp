// CReport::SelectPersons: the persons of a report by the criteria of the People Selection
// dialog, in the order of the sort key.
#include "reports/CReport.h"

#include "document/CKinfolioDoc.h"
#include "document/CReportSetupDlg.h"
#include "platform/CountedProgress.h"
#include "platform/ProgressDlg.h"
#include "platform/Text.h"
#include "reports/ReportKinds.h"
#include "reports/SortedPersonList.h"

namespace {

// The filter must already be in upper case, since only the text is converted here; SelectPersons
// converts its filters once, before the loop.
bool Contains(const std::string& text, const std::string& upperFilter) {
    return text::ToUpper(text).find(upperFilter) != std::string::npos;
}

// Both bounds inclusive, each switched off when unknown; an unknown date is outside any range.
bool WithinDates(const CGenDate& date, const CGenDate& from, const CGenDate& to) {
    if (!date.IsKnown())
        return false;
    // Only a known bound is compared: from 1900 with no upper bound rejects 1899 and accepts 1900
    // and anything later.
    if (from.IsKnown() && date < from)
        return false;
    if (to.IsKnown() && to < date)
        return false;
    return true;
}

} // namespace

// Each person of the registry runs through a chain of criteria, and the first one that fails drops
// the person; those left are inserted into a list that keeps the sort order.
void CReport::SelectPersons() {
    m_persons.clear();
    const CPeopleSelectDlg& c = Setup().m_peopleDlg;
    const int16_t kind = Setup().m_nReportKind;
    UiHost& host = m_pDoc->Host();

    const CGenDate bornFrom(c.m_strBornFrom);
    const CGenDate bornTo(c.m_strBornTo);
    const CGenDate diedFrom(c.m_strDiedFrom);
    const CGenDate diedTo(c.m_strDiedTo);
    const std::string bioFilter = text::ToUpper(c.m_strBioContains);
    const std::string nameFilter = text::ToUpper(c.m_strNameContains);

    // Must come before the loop, which reads the tags and generations of the marked relatives. The
    // inner scope ends this progress display before the next one starts.
    if (c.m_bGeneticOnly) {
        CProgressDlg progress(host, "Finding Relatives...", 0, 100);
        int ancestors = 0;
        int descendants = 0;
        m_pDoc->MarkRelatives(&ancestors, &descendants);
        m_nAncestorGens = static_cast<int16_t>(ancestors);
        m_nDescendantGens = static_cast<int16_t>(descendants);
    }

    CountedProgress progress(host, "Selecting and Sorting People...", m_pDoc->m_mapPersons.size());
    SortedPersonList sorted(g_nSortOrder);
    size_t k = 0;
    for (auto& entry : m_pDoc->m_mapPersons) {
        progress.Item(k++);
        CPerson& person = *entry.value;
        const CGenDate& born = person.m_born;
        const CGenDate& died = person.m_died;

        if (c.m_bGeneticOnly) {
            if (person.GetTag() <= 0)
                continue;
            // Ancestors have negative generations and descendants positive ones: limits of 2 and 3
            // keep -2 to 3.
            const int32_t generation = person.GetGeneration();
            if (generation < -c.m_nAncestorLimit || generation > c.m_nDescendantLimit)
                continue;
        }
        if (c.m_bOnlyAlive && !person.IsAlive())
            continue;
        // One known date, of birth or of death, is enough here.
        if (kind == kReportLifeLines && !born.IsKnown() && !died.IsKnown())
            continue;
        // A birthday needs a month, so a birth date with only a year is left out.
        if (kind == kReportBirthdays && born.m_nMonth == 0)
            continue;
        if (!bioFilter.empty() && !Contains(person.m_strBiography, bioFilter))
            continue;
        if (!nameFilter.empty() && !Contains(person.m_strName, nameFilter))
            continue;
        // With neither bound known the test is skipped, which keeps persons without a birth date;
        // a single known bound already excludes them. The death dates below follow the same rule.
        if ((bornFrom.IsKnown() || bornTo.IsKnown()) && !WithinDates(born, bornFrom, bornTo))
            continue;
        if ((diedFrom.IsKnown() || diedTo.IsKnown()) && !WithinDates(died, diedFrom, diedTo))
            continue;
        sorted.Insert(person);
    }
    m_persons = sorted.ToVector();
}
