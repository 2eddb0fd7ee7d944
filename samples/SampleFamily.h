#pragma once
// The sample family: four generations of the made-up Pendry, Fenwright, Quill and Albright
// families, with their partnerships and the portraits that go with them. The data lives in
// tables here so that the committed sample files can always be made again.

#include <cstdint>
#include <string>
#include <vector>

class CKinfolioDoc;

struct SamplePortrait {
    std::string fileName; // in samples/pictures
    std::vector<uint8_t> bytes;
};

// Fills the empty document with the family and makes current the person the sample opens on.
// Pictures are stored as "samples/pictures/<file>", which the picture search finds below the
// database's folder wherever the sample folder was put.
void BuildSampleFamily(CKinfolioDoc& doc);

// The portraits the family's picture paths name.
std::vector<SamplePortrait> MakeSamplePortraits();
