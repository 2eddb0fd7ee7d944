#pragma once
// The --limit-gedcom switch: the "Limit GEDCOM fields imported" option of the Options menu,
// switched on before the file is read. A GEDCOM import then leaves the individuals' other facts
// (occupations, residences, ...) out of their biographies.

#include "document/CKinfolioDoc.h"

#include <CLI/CLI.hpp>

struct LimitGedcomOption {
    bool limit = false;

    void Add(CLI::App& sub) {
        sub.add_flag("--limit-gedcom", limit,
                     "Import from GEDCOM only names, dates, places and notes "
                     "(Limit GEDCOM fields imported)");
    }
    void ApplyTo(CKinfolioDoc& doc) const { doc.m_bLimitGedcom = limit; }
};
