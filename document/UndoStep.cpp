#include "document/UndoStep.h"

#include "document/CKinfolioDoc.h"
#include "document/CommandTable.h"

UndoStep::UndoStep(CKinfolioDoc& doc, int commandId) : m_doc(doc), m_name(NameOf(commandId)) {
    m_doc.m_history.Open(m_name, m_doc.m_current.m_strName);
}

UndoStep::~UndoStep() {
    const bool kept =
        m_doc.m_history.Close(m_doc.m_current.m_strName, m_doc.m_mapPersons, m_doc.m_listPartners);
    // A command that changed only the working copy has its change stored later, by whatever
    // stores the person next; that step takes the command's name.
    if (!kept && !m_doc.m_history.IsOpen() && m_doc.HasPendingEdits())
        m_doc.m_strPendingStep = m_name;
}

std::string UndoStep::NameOf(int commandId) {
    const CommandInfo* row = FindCommand(commandId);
    if (!row)
        return std::string();
    std::string name;
    for (const char* c = row->text; *c && *c != '\t'; ++c)
        if (*c != '&')
            name.push_back(*c);
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    return name;
}
