/*
 * Turns a GEDCOM form into its name and back, both from one spelling.
 */
#include "gedcom/GedcomForm.h"

std::string_view GedcomFormName(GedcomForm form) {
    return form == GedcomForm::v551 ? "5.5.1" : "5.0";
}

std::optional<GedcomForm> GedcomFormNamed(std::string_view name) {
    // A form left out of this list is never found by name.
    for (GedcomForm form : {GedcomForm::v50, GedcomForm::v551})
        if (name == GedcomFormName(form))
            return form;
    return std::nullopt;
}
