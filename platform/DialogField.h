#pragma once
// One field of a dialog's data exchange, declared once for every place that shows or sets it:
// the window that draws the control, and the command line that takes it as an option. The
// field says which member (or program-wide value) it holds, how its text is read and checked,
// and how a person names it.

#include "platform/DataExchange.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

template <typename Dlg> struct DialogField {
    enum class Kind {
        check,   // a check box
        text,    // an edit holding free text
        integer, // an edit holding a whole number within minimum..maximum
        number,  // an edit holding a decimal number within minimum..maximum
    };

    Kind kind;
    int controlId;
    std::string_view label;  // the dialog's words for it; "&" marks the mnemonic
    std::string_view option; // kinfolio-cli option, without the leading dashes
    std::string_view help;   // one line for the command line's help
    bool Dlg::*flag = nullptr;
    std::string Dlg::*text = nullptr;
    int16_t Dlg::*integer = nullptr;
    float* number = nullptr; // a program-wide value, not a member
    double minimum = 0;
    double maximum = 0;

    // What the control shows: an edit's text, "1" or "0" for a check box.
    std::string Show(const Dlg& dlg) const {
        switch (kind) {
        case Kind::check:
            return dlg.*flag ? "1" : "0";
        case Kind::text:
            return dlg.*text;
        case Kind::integer:
            return std::to_string(dlg.*integer);
        case Kind::number:
            return ddx::FormatNumber(*number);
        }
        return std::string();
    }
    bool Checked(const Dlg& dlg) const { return kind == Kind::check && dlg.*flag; }

    // The message that keeps the dialog open on this field, or empty when the text is accepted.
    std::string Validate(std::string_view value) const {
        long n = 0;
        float f = 0;
        switch (kind) {
        case Kind::integer:
            return ddx::ParseInteger(value, static_cast<long>(minimum), static_cast<long>(maximum),
                                     n);
        case Kind::number:
            return ddx::ParseNumber(value, minimum, maximum, f);
        default:
            return std::string();
        }
    }

    // Stores an edit's text that Validate accepted (a rejected one changes nothing).
    void Store(Dlg& dlg, std::string_view value) const {
        long n = 0;
        float f = 0;
        switch (kind) {
        case Kind::check:
            break;
        case Kind::text:
            dlg.*text = std::string(value);
            break;
        case Kind::integer:
            if (ddx::ParseInteger(value, static_cast<long>(minimum), static_cast<long>(maximum), n)
                    .empty())
                dlg.*integer = static_cast<int16_t>(n);
            break;
        case Kind::number:
            if (ddx::ParseNumber(value, minimum, maximum, f).empty())
                *number = f;
            break;
        }
    }
    void StoreCheck(Dlg& dlg, bool on) const {
        if (kind == Kind::check)
            dlg.*flag = on;
    }
};

// The first field whose control's text fails, with its message; an empty message when all pass.
struct FieldFailure {
    int controlId = 0;
    std::string message;
    bool Failed() const { return !message.empty(); }
};

// The data exchange of OK: every field read from the controls in order, but stored only when
// all of them are accepted, so that a dialog closed with Cancel after a rejected OK keeps the
// values it had. readText(controlId) gives an edit's text, readCheck(controlId) a check box.
template <typename Dlg, typename ReadText, typename ReadCheck>
FieldFailure ExchangeFields(Dlg& dlg, std::span<const DialogField<Dlg>> fields, ReadText readText,
                            ReadCheck readCheck) {
    using Kind = typename DialogField<Dlg>::Kind;
    for (const DialogField<Dlg>& f : fields)
        if (f.kind != Kind::check) {
            std::string message = f.Validate(readText(f.controlId));
            if (!message.empty())
                return {f.controlId, std::move(message)};
        }
    for (const DialogField<Dlg>& f : fields) {
        if (f.kind == Kind::check)
            f.StoreCheck(dlg, readCheck(f.controlId));
        else
            f.Store(dlg, readText(f.controlId));
    }
    return {};
}
