/*
 * Turns a generated family into a document's persons and partnerships, replacing its indices with
 * names, so the links are unambiguous only while names are distinct. Nothing already in the
 * document is cleared first.
 */
#include "bench/SyntheticDocument.h"

#include <memory>

std::string BiographyOf(const SyntheticPerson& p) {
    std::string bio;
    for (const std::string& note : p.notes) {
        if (!bio.empty())
            bio += "\r\n";
        bio += note;
    }
    if (!p.birthPlace.empty())
        bio += (bio.empty() ? "Born " : ". Born ") + p.birthPlace;
    if (!p.deathPlace.empty())
        bio += (bio.empty() ? "Died " : ". Died ") + p.deathPlace;
    // Ends in a full stop and space even when last: birthplace Leeds and occupation miller,
    // without notes or death place, give "Born Leeds. OCCU: miller. ".
    if (!p.occupation.empty())
        bio += (bio.empty() ? "OCCU: " : ". OCCU: ") + p.occupation + ". ";
    return bio;
}

void FillDocument(const SyntheticFamily& family, CKinfolioDoc& doc, size_t maxPartnerships) {
    for (const SyntheticPerson& s : family.persons) {
        auto p = std::make_unique<CPerson>();
        p->m_strName = s.name;
        p->m_nSex = s.male ? CPerson::kMale : CPerson::kFemale;
        p->m_born = s.born;
        p->m_died = s.died;
        p->m_strPicture = s.picture;
        p->m_strBiography = BiographyOf(s);
        // A negative index stands for an absent parent and is skipped; a father precedes the
        // mother.
        for (int parent : {s.father, s.mother})
            if (parent >= 0)
                p->m_ancestors.push_back(family.persons[static_cast<size_t>(parent)].name);
        doc.m_mapPersons.SetAt(s.name, std::move(p));
    }
    size_t added = 0;
    for (const SyntheticCouple& c : family.couples) {
        // Tested before adding: a limit of 2 admits two couples and stops at the third, and 0
        // admits none.
        if (added++ >= maxPartnerships)
            break;
        auto partner = std::make_unique<CPartner>();
        partner->SetPartner1(family.persons[static_cast<size_t>(c.husband)].name);
        partner->SetPartner2(family.persons[static_cast<size_t>(c.wife)].name);
        partner->m_began = c.married;
        partner->m_ended = c.divorced;
        doc.m_listPartners.push_back(std::move(partner));
    }
}
