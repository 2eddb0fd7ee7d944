#pragma once
// The document's life in the window: New, Open, Save, Save As, the recent files and the
// question whether to save changes before the database on show is given up. Every one of them
// first commits the form, so that what was typed there is part of what is saved or asked about.

#include <QObject>
#include <QString>

class CKinfolioDoc;
class EditPersView;
class QWidget;
class RecentFileList;

class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(CKinfolioDoc& doc, EditPersView& view, RecentFileList& recentFiles,
                 QWidget* window);

    void OnFileNew();
    void OnFileOpen();
    // True when the document was saved.
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnOpenRecentFile(int index);

    // Opens the file in place of the database on show (no question asked here); false when it
    // could not be read, which the document has reported, or when the user cancelled the
    // reading, which leaves the database on show as it was.
    bool OpenDocumentFile(const QString& path);
    // "Save Changes to %1?" when the database was changed: Yes saves, No goes on, Cancel stops.
    // True when the caller may go on: not after a save that failed or that the user cancelled
    // in its progress window.
    bool SaveModified();

    // "name - Kinfolio".
    QString WindowTitle() const;
    // The name a new database goes by until it is saved.
    static QString UntitledName() { return QStringLiteral("Untitled1"); }

signals:
    // The document was replaced, saved or renamed: the window's title and states follow.
    void documentChanged();

private:
    // Takes the path off the recent-file list.
    void ForgetRecentFile(const QString& path);
    bool DoSave(const QString& path);

    CKinfolioDoc& m_doc;
    EditPersView& m_view;
    RecentFileList& m_recentFiles;
    QWidget* m_window;
};
