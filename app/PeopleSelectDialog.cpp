/*
 * Builds the selection form from two core tables, one of criteria and one of sort keys, and moves
 * values between its controls and the fields object it was given. The tables supply ids and
 * labels, while the arrays here supply only positions, matched by control id. ShowFields copies
 * fields to controls; ReadFields copies them back and can refuse. Include All and OK both read
 * first, so neither acts on input that was refused. The fields object is held by reference and
 * must outlive the dialog.
 */
#include "PeopleSelectDialog.h"

#include "HelpTopics.h"

#include "document/CPeopleSelectDlg.h"
#include "document/PeopleSelectFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A position in dialog units, which Units().Rect turns into pixels. The id must equal the
// controlId of a table entry, since that is the only link between the two.
struct Place {
    int id;
    int x, y, w, h;
};

// Where template 104 puts each field, in dialog units; the words come from the criteria table.
constexpr Place kFieldPlaces[] = {
    {112, 14, 17, 210, 10},  // Only people genetically linked...
    {117, 54, 30, 24, 12},   // within: __
    {118, 128, 30, 24, 12},  // ancestors & __
    {119, 14, 47, 210, 10},  // Only people still alive
    {113, 80, 62, 154, 12},  // Name contains:
    {114, 80, 78, 154, 12},  // Biography contains:
    {115, 80, 94, 66, 12},   // Born between:
    {120, 168, 94, 66, 12},  //   and
    {121, 80, 110, 66, 12},  // Died between:
    {116, 168, 110, 66, 12}, //   and
};

constexpr Place kSortPlaces[] = {
    {124, 14, 145, 54, 10},  {122, 70, 145, 54, 10}, {123, 126, 145, 54, 10},
    {125, 182, 145, 50, 10}, {126, 14, 158, 80, 10},
};

// The old dialogs doubled an "&" that is to be shown; a plain label shows the text as it stands.
QString Shown(std::string_view label) {
    return QString::fromUtf8(label.data(), qsizetype(label.size()))
        .replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Leaves "&" marks alone, because check boxes and radio buttons read a single one as the shortcut
// key and a doubled one as a plain "&".
QString Words(std::string_view label) {
    return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

} // namespace

PeopleSelectDialog::PeopleSelectDialog(CPeopleSelectDlg& fields, QWidget* owner)
    : TemplateDialog(owner, QString::fromLatin1(CPeopleSelectDlg::kCaption), QPoint(20, 16),
                     QSize(248, 212), help_topics::kPeopleSelection),
      m_fields(fields) {
    setObjectName(QStringLiteral("peopleSelectDialog"));
    auto* criteria = new QGroupBox(QStringLiteral("People Selection Criteria"), this);
    criteria->setGeometry(Units().Rect(7, 5, 234, 122));
    // The group box is a sibling of the fields, not their parent, so all positions count from the
    // dialog's own corner. Lowering it keeps the frame behind the controls.
    criteria->lower();
    auto* sortBy = new QGroupBox(QStringLiteral("Sort By"), this);
    sortBy->setGeometry(Units().Rect(7, 133, 234, 40));
    sortBy->lower();

    AddStatic(QStringLiteral("within:"), 22, 32, 30, 8, Qt::AlignRight);
    AddStatic(QStringLiteral("descendants"), 156, 32, 50, 8);
    AddStatic(QStringLiteral("Name contains:"), 10, 64, 68, 8, Qt::AlignRight);
    AddStatic(QStringLiteral("Biography contains:"), 10, 80, 68, 8, Qt::AlignRight);
    AddStatic(QStringLiteral("Born between:"), 10, 96, 68, 8, Qt::AlignRight);
    AddStatic(QStringLiteral("Died between:"), 10, 112, 68, 8, Qt::AlignRight);

    using Kind = DialogField<CPeopleSelectDlg>::Kind;
    for (const auto& f : SelectionCriteria()) {
        const Place* place = nullptr;
        for (const Place& p : kFieldPlaces)
            if (p.id == f.controlId)
                place = &p;
        // A criterion without a position here gets no control, so a new table entry also needs a
        // row in kFieldPlaces.
        if (!place)
            continue;
        // A check box carries its own label; an edit needs separate text beside it, which is why
        // only edits reach the code below.
        if (f.kind == Kind::check) {
            auto* box = new QCheckBox(Words(f.label), this);
            box->setGeometry(Units().Rect(place->x, place->y, place->w, place->h));
            box->setObjectName(QStringLiteral("check%1").arg(f.controlId));
            m_controls.Add(f.controlId, box);
            continue;
        }
        // The second field of a pair, and the middle limit, say "and" or "ancestors &" before
        // them; the first fields have their own labels above.
        if (f.controlId == 116 || f.controlId == 120)
            AddStatic(Shown(f.label), 150, place->y + 2, 16, 8, Qt::AlignCenter);
        // The text starts 2 units below the top of its edit: for an edit at 30 that gives 32, in
        // line with "within:" and "descendants" on the same row.
        if (f.controlId == 118)
            AddStatic(Shown(f.label), 80, place->y + 2, 46, 8, Qt::AlignCenter);
        QLineEdit* edit = AddEdit(place->x, place->y, place->w, place->h);
        edit->setObjectName(QStringLiteral("edit%1").arg(f.controlId));
        m_controls.Add(f.controlId, edit);
    }

    m_sortGroup = new QButtonGroup(this);
    m_sortGroup->setExclusive(true);
    for (const SortKeyChoice& c : SortKeyChoices()) {
        for (const Place& p : kSortPlaces)
            if (p.id == c.controlId) {
                auto* button = new QRadioButton(Words(c.label), this);
                button->setGeometry(Units().Rect(p.x, p.y, p.w, p.h));
                button->setObjectName(QStringLiteral("sort%1").arg(c.controlId));
                // The sort key itself is the button's id in the group, so the checked id can be
                // stored as the sort order without a lookup. A key must not be -1, which Qt takes
                // as a request to assign an id itself.
                m_sortGroup->addButton(button, c.key);
            }
    }

    QPushButton* cancel = AddButton(QStringLiteral("&Cancel"), 7, 180, 50, 14, false);
    m_btnIncludeAll = AddButton(QStringLiteral("Include &All"), 99, 180, 50, 14, false);
    m_btnIncludeAll->setObjectName(QStringLiteral("includeAllButton"));
    QPushButton* ok = AddButton(QStringLiteral("&OK"), 191, 180, 50, 14, true);
    ok->setObjectName(QStringLiteral("okButton"));
    AddHelpHint(QStringLiteral("Press F1 for help."), 96, 200, 57, 8);
    connect(ok, &QPushButton::clicked, this, &PeopleSelectDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PeopleSelectDialog::reject);
    connect(m_btnIncludeAll, &QPushButton::clicked, this, &PeopleSelectDialog::OnIncludeAll);
    // Comes last because it needs the registered controls and the filled sort group.
    ShowFields();
}

// Gives null when no button was added for the key.
QAbstractButton* PeopleSelectDialog::SortButton(int16_t key) const {
    return m_sortGroup->button(key);
}

void PeopleSelectDialog::ShowFields() {
    m_controls.Show(m_fields, SelectionCriteria());
    // No button checked is a value of its own: the group must let every button go.
    m_sortGroup->setExclusive(false);
    // A sort order that matches no button leaves them all unchecked.
    for (QAbstractButton* b : m_sortGroup->buttons())
        b->setChecked(m_sortGroup->id(b) == m_fields.m_nSortOrder);
    m_sortGroup->setExclusive(true);
}

bool PeopleSelectDialog::ReadFields() {
    // When a field is refused, the stored sort order stays as it was.
    if (!m_controls.Read(this, m_fields, SelectionCriteria()))
        return false;
    // With no button checked the id is -1, and ShowFields turns -1 back into no checked button.
    m_fields.m_nSortOrder = static_cast<int16_t>(m_sortGroup->checkedId());
    return true;
}

void PeopleSelectDialog::OnIncludeAll() {
    // What the user has typed is stored before the fields are changed, as ShowFields then rewrites
    // every control from them and would otherwise bring back older values.
    if (!ReadFields())
        return;
    m_fields.IncludeAll();
    ShowFields();
}

void PeopleSelectDialog::accept() {
    // A refused field leaves the dialog open for correction.
    if (ReadFields())
        TemplateDialog::accept();
}
