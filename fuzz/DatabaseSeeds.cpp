// Seeds for the database reader: files the program writes itself, in both string encodings,
// old text databases, and files that stop early.
#include "document/CKinfolioDoc.h"
#include "fuzz/FuzzHost.h"
#include "fuzz/SeedWriter.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Ancestors are plain names and need not exist in the registry, so persons can be added in any
// order and can point at nobody.
void AddPerson(CKinfolioDoc& doc, const std::string& name, int16_t sex, const char* born,
               const char* died, const std::string& bio, std::vector<std::string> ancestors) {
    auto p = std::make_unique<CPerson>();
    p->SetName(name);
    p->SetSex(sex);
    p->SetBornText(born);
    p->SetDiedText(died);
    p->SetBiography(bio);
    p->SetAncestors(std::move(ancestors));
    // Read back from the person, so the key matches the name as SetName stored it, and read before
    // p is moved away.
    const std::string key = p->GetName();
    doc.m_mapPersons.SetAt(key, std::move(p));
}

// The path comes from the seed writer, so the saved file is itself the seed; the returned bytes
// let the caller cut further seeds from it.
std::string Saved(CKinfolioDoc& doc, SeedWriter& out) {
    const std::string path = out.NextPath();
    if (!doc.OnSaveDocument(path))
        throw std::runtime_error("cannot save the seed " + path);
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

// One document grows through the function and each save is a snapshot, so the order of the steps
// decides what each seed holds.
void MakeDatabaseSeeds(SeedWriter& out) {
    fuzz_entry::FuzzHost host;
    CKinfolioDoc doc(host);
    AddPerson(doc, "John Smith", CPerson::kMale, "3/12/1850", "1901", "Farmer.\r\nBorn Boston", {});
    AddPerson(doc, "Mary Jones", CPerson::kFemale, "1855", "", "", {});
    AddPerson(doc, "Ann Smith", CPerson::kFemale, "6/1880", "", std::string(300, 'b'),
              {"John Smith", "Mary Jones"});
    AddPerson(doc, "Tom Smith, (2)", CPerson::kMale, "", "", "", {"John Smith", "Gone Person"});
    doc.m_listPartners.push_back(
        std::make_unique<CPartner>("John Smith", "Mary Jones", "6/1/1878", ""));
    doc.m_listPartners.push_back(std::make_unique<CPartner>("Ann Smith", "Nobody", "", "1920"));
    // The file also keeps the current person by name, so one is chosen before the first save.
    doc.GoToPerson("Ann Smith");
    const std::string windows1252 = Saved(doc, out);

    // A name without a Windows-1252 form makes the file UTF-8.
    AddPerson(doc, "Ζωή Παπά", CPerson::kFemale, "1900", "", "Ελλάδα", {"Ann Smith"});
    Saved(doc, out);

    // Loops in the ancestor links, which nothing prevents.
    AddPerson(doc, "Self Ancestor", CPerson::kMale, "", "", "", {"Self Ancestor"});
    AddPerson(doc, "Loop One", CPerson::kMale, "", "", "", {"Loop Two"});
    AddPerson(doc, "Loop Two", CPerson::kMale, "", "", "", {"Loop One"});
    Saved(doc, out);

    doc.DeleteContents();
    Saved(doc, out);

    // Cut short at a few places.
    for (size_t cut : {size_t{1}, size_t{39}, size_t{60}, windows1252.size() / 2})
        out.Add(windows1252.substr(0, cut));

    // The 2 counts the persons; each ends with a count of ancestors, 0 and then 2, followed by
    // that many names. Mary Jones is named but has no entry of her own.
    out.Add("===== Lineagebook Version 1.000 =====\r\n"
            "2\r\n"
            "john  smith\r\n3/12/1850\r\n1901\r\nC:\\PICS\\JOHN.BMP\r\nA farmer\\Born Boston\r\n"
            "0\r\n"
            "Ann Smith\r\n1880\r\n\r\n\r\n\r\n2\r\nJohn Smith\r\nMary Jones\r\n"
            "Ann Smith\r\n"
            "1\r\n"
            "John Smith\r\nMary Jones\r\n6/1/1878\r\n\r\n");
    // Claims 65535 persons but one line follows, and the lines end in LF alone.
    out.Add("===== Lineagebook Version 1.000 =====\n65535\nA\n");
    out.Add("");
}
