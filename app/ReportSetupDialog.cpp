/*
 * Builds the Report Setup window from two tables of positions and the core's tables of buttons and
 * fields, and carries values between its controls and the CReportSetupDlg it was given. ShowFields
 * fills the controls from the settings once the window is built, and accept reads them back on OK.
 * The report-type, Persons and Font buttons go to the core's object at once, without waiting for
 * OK, and then return the focus to the OK button.
 */
#include "ReportSetupDialog.h"

#include "HelpTopics.h"
#include "ScreenFont.h"

#include "document/CReportSetupDlg.h"
#include "document/ReportSetupFields.h"
#include "document/ReportTypeButtons.h"
#include "qtsurface/QPainterSurface.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A control's id with its left, top, width and height in dialog units, which Units().Rect turns
// into pixels.
struct Place {
    int id;
    int x, y, w, h;
};

// Template 105 in dialog units; the words come from the buttons' and fields' tables.
constexpr Place kKindPlaces[] = {
    {116, 14, 17, 88, 10}, {117, 14, 30, 88, 10}, {125, 14, 43, 88, 10}, {118, 14, 56, 88, 10},
    {126, 14, 69, 88, 10}, {119, 14, 82, 88, 10}, {149, 14, 95, 88, 10},
};

// The constructor takes the geometry straight from the row found, so a field added to
// ReportSetupFields needs a row here, and a new report type needs one in kKindPlaces.
constexpr Place kFieldPlaces[] = {
    {120, 154, 17, 36, 12}, // Left:
    {122, 154, 33, 36, 12}, // Top:
    {121, 154, 49, 36, 12}, // Right:
    {123, 154, 65, 36, 12}, // Bottom:
    {124, 166, 96, 20, 12}, // Picture Size: __ x
    {150, 14, 116, 90, 10}, // Print Page Header
    {151, 14, 129, 90, 10}, // Print Page Footer
    {152, 14, 142, 90, 10}, // Print Page Border
};

const Place* PlaceOf(int id, const Place* begin, const Place* end) {
    for (const Place* p = begin; p != end; ++p)
        if (p->id == id)
            return p;
    return nullptr;
}

// A string_view need not end in a zero byte, so its length is passed along.
QString Words(std::string_view label) {
    return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

// The font dialog's own device: the report font is meant in units of 1/300 inch.
constexpr int kPrinterPixelsPerInch = QPainterSurface::kReportUnitsPerInch;

} // namespace

// One hook serves the whole program and is empty until set; while it is empty, OnFont opens the
// real font dialog.
std::function<bool(QFont&)>& ReportSetupDialog::ScriptedFontDialog() {
    static std::function<bool(QFont&)> hook;
    return hook;
}

ReportSetupDialog::ReportSetupDialog(CReportSetupDlg& setup, UiHost& host, QWidget* owner)
    : TemplateDialog(owner, QString::fromLatin1(CReportSetupDlg::kCaption), QPoint(30, 20),
                     QSize(232, 176), help_topics::kReportSetup),
      m_setup(setup), m_host(host) {
    setObjectName(QStringLiteral("reportSetupDialog"));
    auto* type = new QGroupBox(QStringLiteral("Report Type"), this);
    type->setGeometry(Units().Rect(7, 5, 100, 104));
    // The group boxes are siblings of the controls they frame, not their parents, so every place
    // stays relative to the dialog; lowering keeps the boxes behind those controls.
    type->lower();
    auto* margins = new QGroupBox(QStringLiteral("Margins"), this);
    margins->setGeometry(Units().Rect(115, 5, 110, 80));
    margins->lower();

    m_kinds = new QButtonGroup(this);
    for (const ReportTypeButton& b : ReportTypeButtons()) {
        const Place* p = PlaceOf(b.controlId, std::begin(kKindPlaces), std::end(kKindPlaces));
        auto* radio = new QRadioButton(Words(b.label), this);
        radio->setGeometry(Units().Rect(p->x, p->y, p->w, p->h));
        radio->setObjectName(QStringLiteral("kind%1").arg(b.controlId));
        // The report kind serves as the button's id in the group, so checkedId() and button(kind)
        // need no table to translate them.
        m_kinds->addButton(radio, b.kind);
        const int16_t kind = b.kind;
        // A click, not a change of state: clicking the checked button presets again.
        connect(radio, &QRadioButton::clicked, this, [this, kind] { OnReportType(kind); });
    }
    // F1 tells about the report chosen.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
        // The button that loses its check reports here too and is ignored. ShowFields runs after
        // this connection is made, so the initial choice sets the topic as well.
        if (checked)
            SetHelpTopic(help_topics::ForReportKind(kind));
    });

    using Kind = DialogField<CReportSetupDlg>::Kind;
    for (const auto& f : ReportSetupFields()) {
        const Place* p = PlaceOf(f.controlId, std::begin(kFieldPlaces), std::end(kFieldPlaces));
        if (f.kind == Kind::check) {
            auto* box = new QCheckBox(Words(f.label), this);
            box->setGeometry(Units().Rect(p->x, p->y, p->w, p->h));
            box->setObjectName(QStringLiteral("check%1").arg(f.controlId));
            m_controls.Add(f.controlId, box);
            continue;
        }
        // The picture size has a wider label and an x after its edit, at 166 + 20 + 3 = 189. The
        // ampersand is removed because a label without a buddy would draw it.
        if (f.controlId == 124) {
            AddStatic(Words(f.label).remove(QLatin1Char('&')), 115, p->y + 2, 49, 8,
                      Qt::AlignRight);
            AddStatic(QStringLiteral("x"), p->x + p->w + 3, p->y + 2, 8, 8);
        } else {
            AddStatic(Words(f.label), 120, p->y + 2, 32, 8, Qt::AlignRight);
        }
        QLineEdit* edit = AddEdit(p->x, p->y, p->w, p->h);
        edit->setObjectName(QStringLiteral("edit%1").arg(f.controlId));
        m_controls.Add(f.controlId, edit);
    }

    QPushButton* cancel = AddButton(QStringLiteral("&Cancel"), 122, 116, 48, 14, false);
    m_btnFont = AddButton(QStringLiteral("&Font..."), 122, 136, 48, 14, false);
    m_btnFont->setObjectName(QStringLiteral("fontButton"));
    m_btnPersons = AddButton(QStringLiteral("&Persons..."), 176, 136, 48, 14, false);
    m_btnPersons->setObjectName(QStringLiteral("personsButton"));
    m_btnOK = AddButton(QStringLiteral("&OK"), 176, 116, 48, 14, true);
    m_btnOK->setObjectName(QStringLiteral("okButton"));
    AddHelpHint(QStringLiteral("Press F1 for help."), 88, 162, 57, 8);
    connect(m_btnOK, &QPushButton::clicked, this, &ReportSetupDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &ReportSetupDialog::reject);
    connect(m_btnFont, &QPushButton::clicked, this, &ReportSetupDialog::OnFont);
    connect(m_btnPersons, &QPushButton::clicked, this, &ReportSetupDialog::OnPersons);
    ShowFields();
}

QAbstractButton* ReportSetupDialog::KindButton(int16_t kind) const {
    return m_kinds->button(kind);
}

// setChecked() emits toggled but not clicked, so opening the dialog sets the help topic without
// running a report type's presets. A kind that has no button leaves the buttons as they are.
void ReportSetupDialog::ShowFields() {
    if (QAbstractButton* b = KindButton(m_setup.m_nReportKind))
        b->setChecked(true);
    m_controls.Show(m_setup, ReportSetupFields());
}

void ReportSetupDialog::BackToOk() {
    m_btnOK->setFocus();
    update();
}

void ReportSetupDialog::OnReportType(int16_t kind) {
    // The presets change the settings only; the check boxes keep what they show, and OK reads
    // them back.
    m_setup.OnReportTypeButton(kind, m_host);
    BackToOk();
}

void ReportSetupDialog::OnPersons() {
    m_setup.OnPersonsButton(m_host);
    BackToOk();
}

void ReportSetupDialog::OnFont() {
    // The same resolution goes into both conversions, so the height comes back in the units it
    // left in; 96 is used when the screen reports none.
    const int screen = logicalDpiY() > 0 ? logicalDpiY() : 96;
    QFont font = screen_font::ToQFont(m_setup.FontForDialog(screen, kPrinterPixelsPerInch));
    bool ok = false;
    if (ScriptedFontDialog()) {
        ok = ScriptedFontDialog()(font);
    } else {
        font = QFontDialog::getFont(&ok, font, this, QStringLiteral("Font"));
    }
    if (ok)
        m_setup.OnFontChosen(screen_font::FromQFont(font, screen), screen, kPrinterPixelsPerInch);
    BackToOk();
}

// A failed Read keeps the dialog open and the kind unstored. With no button checked, checkedId()
// is -1 and the stored kind stays as it was.
void ReportSetupDialog::accept() {
    if (!m_controls.Read(this, m_setup, ReportSetupFields()))
        return;
    if (m_kinds->checkedId() >= 0)
        m_setup.m_nReportKind = static_cast<int16_t>(m_kinds->checkedId());
    TemplateDialog::accept();
}
