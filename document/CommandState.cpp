/*
 * Answers whether a document command is enabled or checked by applying the rules of its table row
 * to the document; other ids get false for both.
 */
#include "document/CKinfolioDoc.h"
#include "document/CommandTable.h"

namespace {

const CommandInfo* DocumentCommand(int id) {
    const CommandInfo* c = FindCommand(id);
    return c && c->target == CommandTarget::document ? c : nullptr;
}

} // namespace

bool CKinfolioDoc::IsCommandEnabled(int id) const {
    const CommandInfo* c = DocumentCommand(id);
    return c && (!c->enabled || c->enabled(*this));
}

bool CKinfolioDoc::IsCommandChecked(int id) const {
    const CommandInfo* c = DocumentCommand(id);
    return c && c->checked && c->checked(*this);
}
