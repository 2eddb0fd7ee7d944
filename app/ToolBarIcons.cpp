/*
 * Finds a tool-bar command in a fixed table and builds its icon; an id absent from the table ends
 * in a null icon.
 */
#include "ToolBarIcons.h"

#include "document/CommandIds.h"

namespace toolbar_icons {

QIcon ForCommand(int id) {
    struct Entry {
        int id;
        const char* themeName;
    };
    static const Entry entries[] = {
        {cmd::FileNew, "document-new"},        {cmd::FileOpen, "document-open"},
        {cmd::FileSave, "document-save"},      {cmd::EditCut, "edit-cut"},
        {cmd::EditCopy, "edit-copy"},          {cmd::EditPaste, "edit-paste"},
        {cmd::FilePrint, "document-print"},    {cmd::About, "help-about"},
        {cmd::ContextHelp, "help-contextual"},
    };
    for (const Entry& e : entries) {
        if (e.id != id)
            continue;
        // The built-in image is named by the command's number, so renumbering a command means
        // renaming its picture too.
        const QIcon own(QStringLiteral(":/toolbar/%1.png").arg(id));
        return QIcon::fromTheme(QString::fromLatin1(e.themeName), own);
    }
    return QIcon();
}

} // namespace toolbar_icons
