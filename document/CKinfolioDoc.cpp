#include "document/CKinfolioDoc.h"

#include "document/ChildrenIndex.h"
#include "document/NameSearchIndex.h"
#include "document/PartnerIndex.h"
#include "platform/DeferredFree.h"
#include "platform/FileIo.h"
#include "platform/Text.h"
#include "platform/UiHost.h"
#include "platform/WorkerThreads.h"
#include "records/CNameParts.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <system_error>
#include <thread>

struct CKinfolioDoc::ContentsSetAside {
    PersonMap persons;
    PartnerList partners;
    std::unique_ptr<NameSearchIndex> names;
    std::unique_ptr<ChildrenIndex> children;
    std::unique_ptr<PartnerIndex> partnerships;
    std::vector<CPerson*> arrChildren;
    std::vector<CPerson*> arrSiblings;
    std::vector<std::string> partnerText;
    CPerson current;
    CDib picture;
    UndoHistory history;
    std::string pendingStep;
};

CKinfolioDoc::CKinfolioDoc(UiHost& host) : Document(host) {
    // The working copy is in no index: moving from person to person changes its ancestor names
    // without changing anything the children index knows.
    m_current.m_ancestors.StopCounting();
}

CKinfolioDoc::~CKinfolioDoc() {
    DropContentsSetAside();
    FreeDatabase();
}

// A database of many persons is made of millions of small objects; closing it hands them to the
// freeing thread whole, so that File New, File Open and the end of the program do not wait for
// them. Nobody else holds them: the indexes go with them and are made again when asked.
void CKinfolioDoc::FreeDatabase() {
    FreeDatabase(m_mapPersons, m_listPartners, m_nameIndex, m_childrenIndex, m_partnerIndex);
}

void CKinfolioDoc::FreeDatabase(PersonMap& persons, PartnerList& partners,
                                std::unique_ptr<NameSearchIndex>& names,
                                std::unique_ptr<ChildrenIndex>& children,
                                std::unique_ptr<PartnerIndex>& partnerships) {
    if (persons.size() + partners.size() < kFreedApartFrom) {
        persons.RemoveAll();
        partners.clear();
        return;
    }
    struct Database {
        PersonMap persons;
        PartnerList partners;
        std::unique_ptr<NameSearchIndex> names;
        std::unique_ptr<ChildrenIndex> children;
        std::unique_ptr<PartnerIndex> partnerships;
    };
    DeferredFree::Later(Database{std::move(persons), std::move(partners), std::move(names),
                                 std::move(children), std::move(partnerships)});
    persons.RemoveAll();
    partners.clear();
}

CPerson* CKinfolioDoc::LookupPerson(std::string_view name) const {
    const std::unique_ptr<CPerson>* p = m_mapPersons.Lookup(name);
    return p ? p->get() : nullptr;
}

std::string CKinfolioDoc::PersonKey(std::string_view name) const {
    std::string normal = CNameParts::Canonical(name);
    if (!normal.empty() && LookupPerson(normal))
        return normal;
    if (!name.empty() && LookupPerson(name))
        return std::string(name);
    return std::string();
}

void CKinfolioDoc::GoToPerson(std::string_view name) {
    std::string normal = CNameParts::Canonical(name);
    WaitCursor wait(Host());
    CPerson* target = normal.empty() ? nullptr : LookupPerson(normal);
    if (!target && !name.empty() && (target = LookupPerson(name)) != nullptr)
        normal.assign(name);
    if (!normal.empty() && !target)
        return;

    // The form moves its pending edits into the working copy on this refresh.
    UpdateAllViews();
    StoreCurrentPerson();
    if (target) {
        m_current.CopyFrom(*target);
        BuildIndexesTogether();
    } else {
        m_current = CPerson();
    }
    FindRelatives(normal, &m_arrChildren, &m_arrSiblings);
    FillPartnerText(normal, m_arrPartnerText);
    LoadCurrentPicture();
    m_bNewPicture = true;
    UpdateAllViews();
}

void CKinfolioDoc::LoadCurrentPicture() {
    const std::string path = ResolvePicturePath(m_current.m_strPicture);
    // A search that ran out of tails ends at the database's folder: the picture is not there.
    const bool searchedOut = !path.empty() && path.back() == '/';
    const bool loaded = searchedOut
                            ? m_picture.Load(path, FileBytes{FileBytes::notFound, 0, 0, {}}, Host())
                            : m_picture.Load(path, Host());
    if (!loaded)
        m_picture.SetHandle(nullptr);
}

void CKinfolioDoc::StoreCurrentPerson() {
    if (m_current.m_strName.empty())
        return;
    CPerson* stored = LookupPerson(m_current.m_strName);
    if (stored && stored->Differs(m_current)) {
        // A step of its own, unless a command's step is open and takes it in.
        m_history.Open(PendingEditsName(), m_current.m_strName);
        Changing(*stored).CopyFrom(m_current);
        SetModifiedFlag();
        m_history.Close(m_current.m_strName, m_mapPersons, m_listPartners);
    }
    m_strPendingStep.clear();
}

void CKinfolioDoc::BuildIndexesTogether() const {
    // Two threads pay from here on: a million persons take a tenth of a second and more for
    // the children, and some of that again for the partnerships.
    constexpr size_t kTogetherFrom = 10000;
    if (m_mapPersons.size() + m_listPartners.size() < kTogetherFrom ||
        (m_childrenIndex && m_childrenIndex->Holds(m_mapPersons)) ||
        (m_partnerIndex && m_partnerIndex->Holds(m_listPartners)))
        return;
    // Both only read the database, which nothing changes meanwhile.
    std::unique_ptr<PartnerIndex> partnerships;
    std::exception_ptr failed;
    std::thread other;
    try {
        other = std::thread([&] {
            try {
                partnerships = std::make_unique<PartnerIndex>(m_listPartners);
            } catch (...) {
                failed = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return; // no thread to be had: each is built when asked for
    }
    try {
        m_childrenIndex = std::make_unique<ChildrenIndex>(m_mapPersons);
    } catch (...) {
        other.join();
        throw;
    }
    other.join();
    if (failed)
        std::rethrow_exception(failed);
    m_partnerIndex = std::move(partnerships);
}

const ChildrenIndex& CKinfolioDoc::Children() const {
    if (!m_childrenIndex || !m_childrenIndex->Holds(m_mapPersons))
        m_childrenIndex = std::make_unique<ChildrenIndex>(m_mapPersons);
    return *m_childrenIndex;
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
    // The children are the persons who list the name, once for every time they list it; the
    // siblings are the persons who list any of its ancestor names (the person itself among
    // them), once each; both in registry order.
    const ChildrenIndex& index = Children();
    if (pChildren)
        index.AppendChildren(name, *pChildren);
    if (pSiblings)
        index.AppendChildrenOfAny(person->m_ancestors, *pSiblings);
}

const PartnerIndex& CKinfolioDoc::Partnerships() const {
    if (!m_partnerIndex || !m_partnerIndex->Holds(m_listPartners))
        m_partnerIndex = std::make_unique<PartnerIndex>(m_listPartners);
    return *m_partnerIndex;
}

void CKinfolioDoc::FillPartnerText(std::string_view name, std::vector<std::string>& lines) const {
    lines.clear();
    if (name.empty() || !LookupPerson(name))
        return;
    std::vector<const CPartner*> partnerships;
    Partnerships().AppendPartnerships(name, partnerships);
    for (const CPartner* partner : partnerships)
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

CKinfolioDoc::LinkCounts CKinfolioDoc::GetLinkCounts() const {
    // Counting does not depend on the order: the entries are read in the order they were made,
    // side by side in memory, a large registry in parts on several threads. The persons lie
    // wherever they were made, so each is asked for some entries ahead.
    constexpr size_t kInPartsFrom = 65536;
    constexpr size_t kAhead = 8;
    const size_t made = m_mapPersons.EntryCount();
    auto ask = [this](size_t id) {
        if (const CPerson* person = m_mapPersons.ValueMade(id).get()) {
            __builtin_prefetch(&person->m_ancestors);
            __builtin_prefetch(&person->m_strPicture);
        }
    };
    auto count = [this, &ask](size_t from, size_t to, LinkCounts& counts) {
        for (size_t id = from; id < std::min(to, from + kAhead); ++id)
            ask(id);
        for (size_t id = from; id < to; ++id) {
            if (id + kAhead < to)
                ask(id + kAhead);
            const CPerson* person = m_mapPersons.ValueMade(id).get();
            if (!person) // the entry of a key taken out
                continue;
            counts.ancestors += person->m_ancestors.size();
            counts.pictures += person->m_strPicture.empty() ? 0 : 1;
        }
    };
    std::vector<LinkCounts> parts(made >= kInPartsFrom ? WorkerThreadCount() : 1);
    SideBySide(parts.size(), [&](size_t p) {
        count(made * p / parts.size(), made * (p + 1) / parts.size(), parts[p]);
    });
    LinkCounts counts;
    for (const LinkCounts& part : parts) {
        counts.ancestors += part.ancestors;
        counts.pictures += part.pictures;
    }
    return counts;
}

// Moved, not copied: setting a database of a million persons aside costs nothing, and every
// pointer into it (the lists of the current person, the steps of the history) stays good.
void CKinfolioDoc::SetContentsAside() {
    DropContentsSetAside();
    auto aside = std::make_unique<ContentsSetAside>();
    aside->persons = std::move(m_mapPersons);
    aside->partners.splice(aside->partners.end(), m_listPartners);
    aside->names = std::move(m_nameIndex);
    aside->children = std::move(m_childrenIndex);
    aside->partnerships = std::move(m_partnerIndex);
    aside->arrChildren = std::move(m_arrChildren);
    aside->arrSiblings = std::move(m_arrSiblings);
    aside->partnerText = std::move(m_arrPartnerText);
    aside->current = std::move(m_current);
    aside->picture = std::move(m_picture);
    aside->history = std::move(m_history);
    aside->pendingStep = std::move(m_strPendingStep);
    m_aside = std::move(aside);
    DeleteContents();
}

void CKinfolioDoc::RestoreContentsSetAside() {
    if (!m_aside)
        return;
    std::unique_ptr<ContentsSetAside> aside = std::move(m_aside);
    DeleteContents();
    m_mapPersons = std::move(aside->persons);
    // Spliced back into the same list object, so that positions kept of it stay good.
    m_listPartners.splice(m_listPartners.end(), aside->partners);
    m_nameIndex = std::move(aside->names);
    m_childrenIndex = std::move(aside->children);
    m_partnerIndex = std::move(aside->partnerships);
    m_arrChildren = std::move(aside->arrChildren);
    m_arrSiblings = std::move(aside->arrSiblings);
    m_arrPartnerText = std::move(aside->partnerText);
    m_current = std::move(aside->current);
    m_picture = std::move(aside->picture);
    m_history = std::move(aside->history);
    m_strPendingStep = std::move(aside->pendingStep);
}

void CKinfolioDoc::DropContentsSetAside() {
    if (!m_aside)
        return;
    std::unique_ptr<ContentsSetAside> aside = std::move(m_aside);
    // Freed as a closed database is, on the freeing thread when it is large.
    FreeDatabase(aside->persons, aside->partners, aside->names, aside->children,
                 aside->partnerships);
}

void CKinfolioDoc::DeleteContents() {
    m_arrChildren.clear();
    m_arrSiblings.clear();
    m_arrPartnerText.clear();
    FreeDatabase();
    m_current = CPerson();
    m_picture.SetHandle(nullptr);
    // The steps belong to the database that was there.
    m_history.Clear();
    m_strPendingStep.clear();
}

bool CKinfolioDoc::OnNewDocument() {
    m_gedcomForm = GedcomForm::v50;
    return Document::OnNewDocument();
}
