#pragma once
// One command's changes of the database as one step of the history, named after the command's
// menu item: opened where the command begins, closed where it ends, whichever way it ends.

#include "document/CommandIds.h"

#include <string>

class CKinfolioDoc;

class UndoStep {
public:
    // Edits of the current person that wait in the working copy when the command begins are
    // stored by the command and so become part of its step: a command that is cancelled must
    // change nothing, and storing them first would. (The desktop program commits the form before
    // a command, so that what was typed is a step of its own.)
    UndoStep(CKinfolioDoc& doc, int commandId);
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    // The menu text of a command without its mnemonic, its shortcut and its dots: "Add
    // Ancestor" for "Add &Ancestor...\tCtrl+A".
    static std::string NameOf(int commandId);

private:
    CKinfolioDoc& m_doc;
    std::string m_name;
};
