/*
 * Builds the options dialog from the core's tables of check boxes and choices, joined by control
 * id to a local table of positions, and copies the answers back on OK. The constructor shows the
 * values of the fields object; after that the widgets alone hold the user's changes, and the
 * fields stay as they were until accept() runs. Cancel therefore needs no undoing. The fields are
 * held by reference and must outlive the dialog.
 */
#include "TreeOptionsDialog.h"

#include "HelpTopics.h"

#include "document/CTreeOptionsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

struct Place {
    int id;
    int x, y;
};

// Template 110 in dialog units; the words come from the core's tables.
constexpr Place kPlaces[] = {
    {136, 14, 17},  {146, 14, 30},  {147, 14, 43}, // Include on Chart
    {144, 14, 72},  {145, 14, 85},                 // Chart Orientation
    {140, 112, 17}, {137, 112, 30}, {138, 112, 43}, {139, 112, 56}, {141, 112, 69}, // Name Format
};

// A linear search over the table. An id without an entry gets (0, 0), the dialog's top-left
// corner, so a control added to the core's tables needs a place here as well.
QPoint PlaceOf(int id) {
    for (const Place& p : kPlaces)
        if (p.id == id)
            return {p.x, p.y};
    return {};
}

// The length is passed along because a string_view need not end in a null character.
QString Words(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Checks the button of the value; a value outside the group checks none.
void ShowChoice(QButtonGroup* group, int16_t value) {
    if (QAbstractButton* b = group->button(value)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the buttons are cleared and then put back for the user's clicks.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

TreeOptionsDialog::TreeOptionsDialog(CTreeOptionsDlg& fields, QWidget* owner)
    : TemplateDialog(owner, QString::fromLatin1(CTreeOptionsDlg::kCaption), QPoint(40, 30),
                     QSize(206, 128), help_topics::kTreeChartOptions),
      m_fields(fields) {
    setObjectName(QStringLiteral("treeOptionsDialog"));
    const struct {
        const char* title;
        int x, y, w, h;
    } groups[] = {{"Include on Chart", 7, 5, 92, 54},
                  {"Chart Orientation", 7, 60, 92, 40},
                  {"Name Format", 105, 5, 94, 80}};
    for (const auto& g : groups) {
        auto* box = new QGroupBox(QString::fromLatin1(g.title), this);
        box->setGeometry(Units().Rect(g.x, g.y, g.w, g.h));
        // The frames are siblings of the controls, not their parents; at the bottom of the stack
        // they cannot cover them.
        box->lower();
    }

    for (const auto& f : TreeOptionsChecks()) {
        const QPoint p = PlaceOf(f.controlId);
        auto* box = new QCheckBox(Words(f.label), this);
        box->setGeometry(Units().Rect(p.x(), p.y(), 80, 10));
        // Only the width may grow, when the font needs more than the template's 80 units; the
        // height stays, which keeps the rows apart.
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
        box->setObjectName(QStringLiteral("check%1").arg(f.controlId));
        box->setChecked(f.Checked(fields));
    }
    auto addGroup = [this](std::span<const CTreeOptionsDlg::Choice> choices) {
        // Every radio button has the dialog as its parent, so it is the button group that keeps
        // the two sets apart: a choice of orientation leaves the name format alone.
        auto* group = new QButtonGroup(this);
        for (const CTreeOptionsDlg::Choice& c : choices) {
            const QPoint p = PlaceOf(c.controlId);
            auto* radio = new QRadioButton(Words(c.label), this);
            radio->setGeometry(Units().Rect(p.x(), p.y(), 82, 10));
            // The face runs a little wider than the template's: the longest choice gets its
            // whole text.
            radio->resize(std::max(radio->width(), radio->sizeHint().width()), radio->height());
            radio->setObjectName(QStringLiteral("radio%1").arg(c.controlId));
            // The button's id is the option's value itself, which lets ShowChoice find a button by
            // value and accept() store checkedId() directly. Values must not be negative: Qt
            // reports -1 for no checked button.
            group->addButton(radio, c.value);
        }
        return group;
    };
    m_orientations = addGroup(CTreeOptionsDlg::Orientations());
    m_nameFormats = addGroup(CTreeOptionsDlg::NameFormats());
    ShowChoice(m_nameFormats, fields.m_nNameFormat);
    ShowChoice(m_orientations, fields.m_nOrientation);

    QPushButton* cancel = AddButton(QStringLiteral("Cancel"), 105, 92, 44, 14, false);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QPushButton* ok = AddButton(QStringLiteral("OK"), 155, 92, 44, 14, true);
    ok->setObjectName(QStringLiteral("okButton"));
    AddHelpHint(QStringLiteral("Press F1 for help."), 70, 114, 66, 8);
    connect(ok, &QPushButton::clicked, this, &TreeOptionsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &TreeOptionsDialog::reject);
    ok->setFocus();
}

// Looks the box up by the object name the constructor gave it, so the two name patterns must
// agree; null when no box has that id.
QCheckBox* TreeOptionsDialog::Check(int controlId) const {
    return findChild<QCheckBox*>(QStringLiteral("check%1").arg(controlId));
}

QRadioButton* TreeOptionsDialog::Radio(int controlId) const {
    return findChild<QRadioButton*>(QStringLiteral("radio%1").arg(controlId));
}

// Copies the widgets into the fields, then closes the dialog. The base call comes last so that
// whoever is told of the acceptance already finds the new values.
void TreeOptionsDialog::accept() {
    for (const auto& f : TreeOptionsChecks())
        if (QCheckBox* box = Check(f.controlId))
            f.StoreCheck(m_fields, box->isChecked());
    // A group left with no button checked keeps the value it was shown with.
    if (m_nameFormats->checkedId() >= 0)
        m_fields.m_nNameFormat = static_cast<int16_t>(m_nameFormats->checkedId());
    if (m_orientations->checkedId() >= 0)
        m_fields.m_nOrientation = static_cast<int16_t>(m_orientations->checkedId());
    TemplateDialog::accept();
}
