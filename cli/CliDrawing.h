#pragma once
// What kinfolio-cli needs of Qt's GUI library: reports as PDF or page images, and photos read
// by Qt's image readers. It lives in a part of its own beside the program, loaded at the first
// command that draws, so that the commands that only read and write files start without Qt and
// the dozens of libraries it brings.

#include <cstdint>
#include <string>
#include <vector>

class CKinfolioDoc;

struct CliReportPages {
    bool ok = false;
    int pages = 0;
    std::string error; // why nothing, or not everything, was written
};

// Plain function pointers, so that the part is found by one unmangled name.
struct CliDrawing {
    // kCliDrawingAbi of the build that made the part: a part left from another build of the
    // program is refused rather than called with objects laid out differently.
    int abi;
    // The report of the document's settings, at 300 units per inch on Letter (or A4) paper
    // without unprintable edges: a PDF at pdfPath, or when that is empty one image per page
    // in pngFolder.
    CliReportPages (*writeReport)(CKinfolioDoc& doc, const std::string& pdfPath,
                                  const std::string& pngFolder, bool a4);
    // As UiHost::DecodePicture.
    bool (*decodePicture)(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed);
};

// Raise on every change to CliDrawing or to what its functions take.
constexpr int kCliDrawingAbi = 1;

// The part's one entry point.
#define KINFOLIO_CLI_DRAWING_ENTRY "kinfolio_cli_drawing"
extern "C" const CliDrawing* kinfolio_cli_drawing();
