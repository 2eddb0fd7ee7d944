/*
 * Fills a document with persons and partnerships and turns its state into lists or text that tests
 * can compare. The builders write straight into the registry and the partnership list, so the
 * working copy and the lists shown stay as they were until a test calls GoToPerson. DatabaseDump
 * is meant to be taken before and after an operation, where equal texts mean an unchanged
 * database. TempDir and UnderFileSizeLimit prepare the disk and undo their work afterwards.
 */
#pragma once
// Building small databases for the document's tests.

#include "document/CKinfolioDoc.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

// The ancestors are names only and need not be in the registry. The registry owns the person; the
// reference lets a test set further fields on the stored object.
inline CPerson& AddPerson(CKinfolioDoc& doc, const std::string& name,
                          std::initializer_list<const char*> ancestors = {}) {
    auto p = std::make_unique<CPerson>();
    p->SetName(name);
    for (const char* a : ancestors)
        p->AddAncestor(a);
    // Taken as SetName left it, which may differ from the name given. The copy is made before the
    // call, since moving p in the same call could empty it before the key is read.
    const std::string key = p->m_strName;
    return *doc.m_mapPersons.SetAt(key, std::move(p));
}

// Neither partner has to be in the registry; tests use this for partners who are known by name
// only.
inline CPartner& AddPartner(CKinfolioDoc& doc, const std::string& a, const std::string& b,
                            const std::string& began = "", const std::string& ended = "") {
    doc.m_listPartners.push_back(std::make_unique<CPartner>(a, b, began, ended));
    return *doc.m_listPartners.back();
}

inline std::vector<std::string> NamesOf(const std::vector<CPerson*>& persons) {
    std::vector<std::string> names;
    for (const CPerson* p : persons)
        names.push_back(p->m_strName);
    return names;
}

// The keys come in the order of the registry's walk, not sorted; tests use it to work out which
// match comes first.
inline std::vector<std::string> RegistryKeys(const CKinfolioDoc& doc) {
    std::vector<std::string> keys;
    for (const auto& e : doc.m_mapPersons)
        keys.push_back(e.key());
    return keys;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kinfolio-XXXXXX").string();
        // mkdtemp overwrites the six X in place, so it needs a writable buffer with a closing
        // zero.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        m_path = mkdtemp(buf.data());
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken away rights on the folder, and without them its content could not
        // be removed. The error code versions are used so that the destructor does not throw.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // needs it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name) const { return (m_path / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((m_path / name).parent_path());
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(m_path / name, std::ios::binary) << bytes;
        return Path(name);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string DateDump(const CGenDate& d) {
    return std::to_string(d.m_nDay) + "." + std::to_string(d.m_nMonth) + "." +
           std::to_string(d.m_nYear);
}

// Everything the database holds, in the order the registry walks and the list keeps, with the
// current person and the modified flag.
inline std::string DatabaseDump(const CKinfolioDoc& doc) {
    std::string out;
    for (const auto& e : doc.m_mapPersons) {
        const CPerson& p = *e.value;
        // The key is written beside the person's own name, so an entry filed under a wrong key
        // shows.
        out += e.key() + " = " + p.m_strName + " " + std::to_string(p.m_nSex) + " " +
               DateDump(p.m_born) + " " + DateDump(p.m_died) + " [" + p.m_strBiography + "] [" +
               p.m_strPicture + "] <";
        for (const std::string& a : p.m_ancestors)
            out += " " + a;
        out += " >\n";
    }
    for (const auto& k : doc.m_listPartners)
        out += k->GetPartner1() + " & " + k->GetPartner2() + " " + DateDump(k->m_began) + " " +
               DateDump(k->m_ended) + "\n";
    // Of the working copy only the name is written; an edit that is not yet stored shows no other
    // trace here.
    out += "current: " + doc.m_current.m_strName + (doc.IsModified() ? ", modified" : "") + "\n";
    return out;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `act` with the process's file size limit at `bytes`: a write fails once a file reaches
// it, as on a full disk, but without filling one.
template <typename Act> auto UnderFileSizeLimit(rlim_t bytes, Act&& act) {
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
    // write fail with an error.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    auto result = act();
    // The limit goes back before the handler, so the default action is not in force while the
    // limit is still low.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return result;
}
