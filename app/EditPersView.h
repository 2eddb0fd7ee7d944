#pragma once
// The person form: the document's current person with its dates, age, sex, biography, name and
// picture, and the lists of its ancestors, siblings, descendents and partners. The form never
// keeps person data longer than an edit: it fills its controls from the document's working copy
// and commits the edited fields back into it.

#include "ScaledPictureCache.h"

#include "records/DateEntry.h"

#include <QWidget>

#include <string>

class CKinfolioDoc;
class CPerson;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class EditPersView : public QWidget {
    Q_OBJECT
public:
    explicit EditPersView(CKinfolioDoc& doc, QWidget* parent = nullptr);

    CKinfolioDoc& GetDocument() const { return m_doc; }

    // The document changed: show the current person again, committing first when the same
    // person is still on show.
    void OnUpdate();
    // The edited fields into the working copy, which the document then stores if it differs.
    void CommitForm();
    // Whether committing now would change the stored person: the form holds edits not yet
    // stored, or the working copy does.
    bool HasUnstoredEdits() const;
    // True when both date fields can be stored; otherwise the user is told (once for each text)
    // and the field keeps its text and the focus.
    bool DatesCanBeTaken() { return CheckDate(DateBorn) && CheckDate(DateDied); }
    // A listed name was chosen: move the form to that person.
    void GoToListedPerson(const std::string& name);

    // The picture box, in the form's coordinates: from beside the name to the right edge of the
    // partners list, above that list.
    QRect GetPictureRect() const;
    // What the picture box shows when the person's picture could not be loaded: its file name
    // and why; empty when there is a picture or none was asked for.
    QString PicturePlaceholder() const;
    // Where the name is drawn.
    QRect GetNameRect() const { return m_rectName; }

    // The name of the person the form last loaded, shared by every form of the program.
    static std::string& LastShown();

    // The partner's name in a partners-list entry: the text before its first ":" when that colon
    // is not the first character, the whole text otherwise.
    static std::string PartnerNameOfEntry(const std::string& entry);

    // Controls, for the main window's focus handling and for tests.
    QLineEdit* BornEdit() const { return m_editBorn; }
    QLineEdit* DiedEdit() const { return m_editDied; }
    QLineEdit* AgeEdit() const { return m_editAge; }
    QPlainTextEdit* BiographyEdit() const { return m_editBiography; }
    QRadioButton* MaleButton() const { return m_btnMale; }
    QRadioButton* FemaleButton() const { return m_btnFemale; }
    QListWidget* AncestorsList() const { return m_lbAncestors; }
    QListWidget* SiblingsList() const { return m_lbSiblings; }
    QListWidget* DescendentsList() const { return m_lbDescendents; }
    QListWidget* PartnersList() const { return m_lbPartners; }

signals:
    // One of the form's buttons asks for a command of the Person menu.
    void commandRequested(int id);
    // The user typed in a field or chose the sex: what Undo would take back may have changed.
    void editsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    QPushButton* AddButton(const char* text, int commandId, const QRect& rect);
    QListWidget* AddList(const QRect& rect);
    void ConnectList(QListWidget* list, bool partners);
    void FillList(QListWidget* list, const std::vector<std::string>& entries);
    void OnActivateView();
    // The form's fields as CommitForm reads them, into a person; a date that cannot be taken
    // leaves the person's date as it was.
    void ReadFields(CPerson& person) const;
    enum { DateBorn, DateDied };
    QLineEdit* DateEdit(int field) const;
    static date_entry::Field EntryField(int field);
    // True when the field's text can be stored; otherwise the user is told (once for each
    // text) and the field keeps the text and takes the focus.
    bool CheckDate(int field);
    // The share of the room beyond the template's size that a control takes when the window is
    // enlarged: a move (x, y) and a growth (w, h), each a fraction of the extra width or height.
    // At the template's size every control stands exactly where the template has it.
    void Grow(QWidget* widget, float x, float y, float w, float h);

    struct Growth {
        QWidget* widget;
        QRect base;
        float x, y, w, h;
    };
    std::vector<Growth> m_growth;
    QSize m_templateSize;
    QRect m_rectNameBase;

    CKinfolioDoc& m_doc;
    QRadioButton* m_btnMale = nullptr;
    QRadioButton* m_btnFemale = nullptr;
    QListWidget* m_lbSiblings = nullptr;
    QListWidget* m_lbPartners = nullptr;
    QListWidget* m_lbDescendents = nullptr;
    QListWidget* m_lbAncestors = nullptr;
    QPlainTextEdit* m_editBiography = nullptr;
    QLineEdit* m_editBorn = nullptr;
    QLineEdit* m_editDied = nullptr;
    QLineEdit* m_editAge = nullptr;
    QLabel* m_icon = nullptr;
    QRect m_rectName;
    ScaledPictureCache m_pictureCache;
    // The name and placeholder last painted from the document, painted again during long work.
    QString m_strNamePainted;
    QString m_strPlaceholderPainted;
    // The biography as the person holds it and as the form shows it: the editor writes line
    // breaks as LF, the person keeps CR LF, and an untouched biography must come back unchanged.
    std::string m_strBiographyLoaded;
    QString m_strBiographyShown;
    // Lists are refilled while a selection in one of them is being handled.
    bool m_bFilling = false;
    // The date texts last refused, kept on the form while their person is shown.
    std::string m_strRefused[2];
    // A message about a date is on show (its box takes the focus from the field).
    bool m_bWarning = false;
};
