// Writes the sample family into a folder: pictures/*.bmp, family.fam and its GEDCOM export
// family.ged. scripts/make-samples.sh builds and runs it on samples/.
#include "document/CKinfolioDoc.h"
#include "samples/SampleBitmap.h"
#include "samples/SampleFamily.h"
#include "samples/SampleHost.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kinfolio_make_samples FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder / "pictures", ec);
    if (ec) {
        std::cerr << (folder / "pictures").string() << ": " << ec.message() << "\n";
        return 1;
    }

    for (const SamplePortrait& portrait : MakeSamplePortraits()) {
        const std::string path = (folder / "pictures" / portrait.fileName).string();
        if (!WriteBytes(path, portrait.bytes)) {
            std::cerr << path << ": cannot be written\n";
            return 1;
        }
    }

    SampleHost host;
    CKinfolioDoc doc(host);
    BuildSampleFamily(doc);
    // Both files come from the same document, saved as Save As would save them.
    if (!doc.OnSaveDocument((folder / "family.fam").string()) ||
        !doc.OnSaveDocument((folder / "family.ged").string()) || host.AnythingShown())
        return 1;
    std::cout << "wrote " << doc.GetPersonCount() << " persons, " << doc.GetPartnershipCount()
              << " partnerships and " << MakeSamplePortraits().size() << " pictures to "
              << folder.string() << "\n";
    return 0;
}
