#include "document/CKinfolioDoc.h"

#include "document/NameSearchIndex.h"
#include "platform/FileIo.h"
#include "platform/Text.h"
#include "platform/UiHost.h"
#include "records/CNameParts.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

CKinfolioDoc::CKinfolioDoc(UiHost& host) : Document(host) {}

CKinfolioDoc::~CKinfolioDoc() = default;

CPerson* CKinfolioDoc::LookupPerson(std::string_view name) const {
    const std::unique_ptr<CPerson>* p = m_mapPersons.Lookup(name);
    return p ? p->get() : nullptr;
}

void CKinfolioDoc::GoToPerson(std::string_view name) {
    const std::string normal = CNameParts(name).FormatFirstMiddleLast();
    WaitCursor wait(Host());
    CPerson* target = normal.empty() ? nullptr : LookupPerson(normal);
    if (!normal.empty() && !target)
        return;

    // The form moves its pending edits into the working copy on this refresh.
    UpdateAllViews();
    StoreCurrentPerson();
    if (target)
        m_current.CopyFrom(*target);
    else
        m_current = CPerson();
    FindRelatives(normal, &m_arrChildren, &m_arrSiblings);
    FillPartnerText(normal, m_arrPartnerText);
    LoadCurrentPicture();
    m_bNewPicture = true;
    UpdateAllViews();
}

void CKinfolioDoc::LoadCurrentPicture() {
    if (!m_picture.Load(ResolvePicturePath(m_current.m_strPicture), Host()))
        m_picture.SetHandle(nullptr);
}

void CKinfolioDoc::StoreCurrentPerson() {
    if (m_current.m_strName.empty())
        return;
    CPerson* stored = LookupPerson(m_current.m_strName);
    if (stored && stored->Differs(m_current)) {
        stored->CopyFrom(m_current);
        SetModifiedFlag();
    }
}

void CKinfolioDoc::FindRelatives(std::string_view name, std::vector<CPerson*>* pChildren,
                                 std::vector<CPerson*>* pSiblings) const {
    if (pChildren)
        pChildren->clear();
    if (pSiblings)
        pSiblings->clear();
    const CPerson* person = name.empty() ? nullptr : LookupPerson(name);
    if (!person)
        return;
    // A copy: the scan below may append the person itself, and the list must not move under it.
    const std::vector<std::string> parents = person->m_ancestors;

    // Every person and every ancestor name is read, which in a large database means a cache miss
    // at each step from the registry to the person, its list and the names. Taking the persons
    // in an array first lets the names of persons a few places ahead be fetched while the
    // current one is compared.
    // Two parents are compared directly; a person with a long ancestor list (a damaged file
    // may give one thousands) would make that a scan of the list for every name of the
    // database, so its names are looked up in a set instead.
    std::unordered_set<std::string_view> parentSet;
    if (parents.size() > 8)
        parentSet.insert(parents.begin(), parents.end());
    auto isParent = [&](const std::string& a) {
        if (parentSet.empty())
            return std::find(parents.begin(), parents.end(), a) != parents.end();
        return parentSet.count(a) != 0;
    };

    std::vector<CPerson*> all;
    all.reserve(m_mapPersons.size());
    for (const auto& entry : m_mapPersons)
        all.push_back(entry.value.get());
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < all.size(); ++i) {
        if (i + 2 * kAhead < all.size())
            __builtin_prefetch(all[i + 2 * kAhead]);
        if (i + kAhead < all.size())
            __builtin_prefetch(all[i + kAhead]->m_ancestors.data());
        if (i + kAhead / 2 < all.size())
            for (const std::string& a : all[i + kAhead / 2]->m_ancestors)
                __builtin_prefetch(a.data());

        CPerson* p = all[i];
        bool sibling = false;
        for (const std::string& a : p->m_ancestors) {
            if (pChildren && a == name)
                pChildren->push_back(p);
            if (!sibling && isParent(a))
                sibling = true;
        }
        if (pSiblings && sibling)
            pSiblings->push_back(p);
    }
}

void CKinfolioDoc::FillPartnerText(std::string_view name, std::vector<std::string>& lines) const {
    lines.clear();
    if (name.empty() || !LookupPerson(name))
        return;
    for (const auto& partner : m_listPartners)
        if (partner->Involves(name))
            lines.push_back(partner->Describe(name));
}

CKinfolioDoc::PartnerPos CKinfolioDoc::FindPartnership(std::string_view name1,
                                                       std::string_view name2) {
    if (name1.empty() || name2.empty())
        return m_listPartners.end();
    return std::find_if(m_listPartners.begin(), m_listPartners.end(),
                        [&](const auto& p) { return p->Involves(name1) && p->Involves(name2); });
}

CKinfolioDoc::PartnerPos CKinfolioDoc::FindPartnershipByText(std::string_view text) {
    if (text.empty())
        return m_listPartners.end();
    const std::string& name = m_current.m_strName;
    return std::find_if(m_listPartners.begin(), m_listPartners.end(), [&](const auto& p) {
        return p->Involves(name) && p->Describe(name) == text;
    });
}

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

std::string CKinfolioDoc::ResolvePicturePath(std::string_view stored) const {
    // Paths chosen on Windows separate with "\"; both separators count, and the tails tried
    // below the database's folder are joined with "/" so that the file system finds them.
    std::string candidate(stored);
    std::string_view rest = stored;
    const std::string& docPath = GetPathName();
    const size_t lastSep = docPath.find_last_of("\\/");
    const std::string folder = lastSep == std::string::npos ? "." : docPath.substr(0, lastSep);
    while (!file_io::Exists(candidate) && !rest.empty()) {
        const auto sep = std::find_if(rest.begin(), rest.end(), IsSeparator);
        rest = sep == rest.end() ? std::string_view() : rest.substr(sep - rest.begin() + 1);
        candidate = folder + "/";
        for (char c : rest)
            candidate.push_back(c == '\\' ? '/' : c);
    }
    return candidate;
}

CPerson* CKinfolioDoc::FindNameContaining(std::string_view fragment, std::string_view after) const {
    const std::string upper = text::ToUpper(fragment);
    if (!m_nameIndex)
        m_nameIndex = std::make_unique<NameSearchIndex>();
    NameSearchIndex& index = *m_nameIndex;
    index.Refresh(m_mapPersons);
    size_t i = 0;
    if (!after.empty()) {
        // The search goes on after that key; when no key is that, none follows it.
        const std::unique_ptr<CPerson>* value = m_mapPersons.Lookup(after);
        if (!value)
            return nullptr;
        i = index.PositionOf(value) + 1;
    }
    for (; i < index.size(); ++i)
        if (index.Upper(i).find(upper) != std::string_view::npos)
            return index.Person(i);
    return nullptr;
}

size_t CKinfolioDoc::GetAncestorLinkCount() const {
    size_t n = 0;
    for (const auto& entry : m_mapPersons)
        n += entry.value->m_ancestors.size();
    return n;
}

size_t CKinfolioDoc::GetPictureCount() const {
    size_t n = 0;
    for (const auto& entry : m_mapPersons)
        if (!entry.value->m_strPicture.empty())
            ++n;
    return n;
}

void CKinfolioDoc::DeleteContents() {
    m_arrChildren.clear();
    m_arrSiblings.clear();
    m_arrPartnerText.clear();
    m_mapPersons.RemoveAll();
    m_listPartners.clear();
    m_current = CPerson();
    m_picture.SetHandle(nullptr);
}

bool CKinfolioDoc::OnNewDocument() {
    return Document::OnNewDocument();
}
