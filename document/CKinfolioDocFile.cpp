// The document's side of opening and saving: which reader takes a file, the name a converted
// database takes, and where a save goes.
#include "document/CKinfolioDoc.h"

#include "document/FamFile.h"
#include "document/TextDatabase.h"
#include "platform/Archive.h"
#include "platform/Text.h"
#include "platform/UiHost.h"

namespace {

bool EndsWithGed(const std::string& path) {
    return path.size() >= 4 && text::ToLower(path.substr(path.size() - 4)) == ".ged";
}

// The name a database read from another format takes, so that Save writes a new file beside
// the one that was read: the file name's extension becomes ".FAM"; a file name without one
// gives "UNTITLED.FAM" in the same folder.
std::string ConvertedName(const std::string& path) {
    const size_t sep = path.find_last_of("\\/");
    const size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return path.substr(0, nameStart) + "UNTITLED.FAM";
    return path.substr(0, dot) + ".FAM";
}

} // namespace

bool CKinfolioDoc::OnOpenDocument(const std::string& path) {
    // What a cancelled open gives back along with the database.
    const std::string oldPath = GetPathName();
    const std::string oldTitle = GetTitle();
    const bool oldConverted = m_bConverted;
    const FileFormat oldFormat = m_formatRead;
    const GedcomForm oldForm = m_gedcomForm;
    // Set first: the picture search of the person made current at the end of the load looks
    // below the new database's folder. The recent-file list takes only a file that was read,
    // under its own name: a converted database's .FAM name is not a file yet.
    SetPathName(path, false);
    m_bConverted = false;
    m_formatRead = FileFormat::none;
    m_gedcomForm = GedcomForm::v50;
    if (!Document::OnOpenDocument(path)) {
        if (WasCancelled()) {
            if (oldPath.empty())
                ClearPathName();
            else
                SetPathName(oldPath, false);
            SetTitle(oldTitle);
            m_bConverted = oldConverted;
            m_formatRead = oldFormat;
            m_gedcomForm = oldForm;
            UpdateAllViews();
        }
        return false;
    }
    if (m_formatRead == FileFormat::none) {
        // Nothing of the file was read: keeping its name would let a plain Save put the empty
        // database over it.
        ClearPathName();
        return true;
    }
    Host().AddToRecentFileList(path);
    if (m_bConverted)
        SetPathName(ConvertedName(path), false);
    return true;
}

bool CKinfolioDoc::OnSaveDocument(const std::string& path) {
    // The form's pending edits reach the working copy, and from there the registry.
    UpdateAllViews();
    StoreCurrentPerson();
    m_bSavingGedcom = EndsWithGed(path);
    const bool saved = Document::OnSaveDocument(path);
    m_bSavingGedcom = false;
    if (saved)
        m_history.MarkSaved();
    return saved;
}

void CKinfolioDoc::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        if (m_bSavingGedcom)
            ExportGedcom(ar);
        else
            fam_file::Write(*this, ar);
        return;
    }

    WaitCursor wait(Host());
    Host().RepaintViewsNow();
    if (fam_file::ReadHeader(ar)) {
        fam_file::ReadBody(*this, ar);
        m_formatRead = FileFormat::v1002;
    } else if (LoadTextDatabase(ar)) {
        m_bConverted = true;
        m_formatRead = FileFormat::v1000;
    } else if (ImportGedcom(ar)) {
        m_bConverted = true;
        m_formatRead = FileFormat::gedcom;
    } else {
        Host().MessageBox("Not a valid Lineagebook File");
    }
    UpdateAllViews();
}

const char CKinfolioDoc::kObjectLimitLine[] =
    "A Kinfolio database file holds about 1,000 million persons and partnerships together; "
    "a GEDCOM file (.ged) has no such limit.";

std::string CKinfolioDoc::SaveLoadMessageFor(const std::exception_ptr& error, bool saving,
                                             const std::string& path) const {
    std::string message = Document::SaveLoadMessageFor(error, saving, path);
    // The framework's message alone ("Unexpected file format.") would send the user looking
    // for damage; what the save needs is another format.
    try {
        std::rethrow_exception(error);
    } catch (const ArchiveException& e) {
        if (saving && e.cause() == ArchiveException::tooManyObjects)
            message += std::string("\n") + kObjectLimitLine;
    } catch (...) {
    }
    return message;
}

bool CKinfolioDoc::MayBeReadable(std::span<const uint8_t> start) const {
    return fam_file::StartsWithHeader(start) || text_database::MayStartWithHeader(start) ||
           HoldsGedcomHeader(start);
}

bool CKinfolioDoc::LoadTextDatabase(Archive& ar) {
    return text_database::Load(*this, ar.Input());
}
