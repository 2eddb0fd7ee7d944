#pragma once
// The --alt-date-order switch: day/month/year dates while the command runs, as if the option
// had been switched on in the menu before the file was read. The program-wide value is put back
// afterwards, so commands run in one process do not see each other's setting.

#include "records/CGenDate.h"

#include <CLI/CLI.hpp>

struct DateOrderOption {
    bool alt = false;

    void Add(CLI::App& sub) {
        sub.add_flag("--alt-date-order", alt, "Read and show numeric dates as dd/mm/yyyy");
    }

    struct Scope {
        explicit Scope(bool alt) : saved(g_bAltDateOrder) { g_bAltDateOrder = alt; }
        ~Scope() { g_bAltDateOrder = saved; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        bool saved;
    };
};
