#pragma once
// The synthetic family put into a document as its own database would hold it: every person
// under its name, parents as ancestor names (father first), couples as partnerships.

#include "bench/SyntheticFamily.h"
#include "document/CKinfolioDoc.h"
#include "platform/UiHost.h"

#include <string>

// Answers every question with OK and shows nothing.
class QuietUiHost : public UiHost {
public:
    MsgResult MessageBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        return MsgResult::ok;
    }
};

// Adds every person and, up to maxPartnerships, the couples in order.
void FillDocument(const SyntheticFamily& family, CKinfolioDoc& doc,
                  size_t maxPartnerships = SIZE_MAX);

// The biography the synthetic person carries in the database: its notes, then the sentences of
// its places and occupation.
std::string BiographyOf(const SyntheticPerson& p);
