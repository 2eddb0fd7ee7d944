#include "EditPersView.h"

#include "AppResources.h"

#include "DialogLook.h"
#include "DialogUnits.h"
#include "QPainterSurface.h"
#include "QtUiHost.h"

#include "document/CKinfolioDoc.h"
#include "document/CommandIds.h"
#include "platform/Text.h"
#include "records/DateEntry.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace {

QString ToQ(const std::string& s) {
    return QString::fromStdString(s);
}

// The form's template, in dialog units.
constexpr int kTemplateWidth = 362;
constexpr int kTemplateHeight = 239;

// An enlarged window gives the left column of lists this share of the extra width and the right
// column the rest.
constexpr float kLeftShare = 0.4f;

QString BiographyForEditor(const std::string& stored) {
    QString text = ToQ(stored);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string BiographyFromEditor(const QString& shown) {
    QString text = shown;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

} // namespace

EditPersView::EditPersView(CKinfolioDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    app_resources::Ensure();
    setObjectName(QStringLiteral("personForm"));
    setFont(dialog_look::DialogFont());
    dialog_look::ApplyColours(this);
    CreateControls();
}

std::string& EditPersView::LastShown() {
    static std::string s_strLastShown;
    return s_strLastShown;
}

std::string EditPersView::PartnerNameOfEntry(const std::string& entry) {
    const size_t colon = entry.find(':');
    if (colon != std::string::npos && colon > 0)
        return entry.substr(0, colon);
    return entry;
}

QPushButton* EditPersView::AddButton(const char* text, int commandId, const QRect& rect) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    button->setGeometry(rect);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this,
            [this, commandId] { emit commandRequested(commandId); });
    return button;
}

QListWidget* EditPersView::AddList(const QRect& rect) {
    auto* list = new QListWidget(this);
    list->setGeometry(rect);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    return list;
}

void EditPersView::CreateControls() {
    const DialogUnits du(font());
    m_templateSize = du.Size(kTemplateWidth, kTemplateHeight);
    setMinimumSize(m_templateSize);
    resize(m_templateSize);

    // In the template's order, which is also the tab order.
    QPushButton* person = AddButton("Person", cmd::AddNewPerson, du.Rect(11, 14, 27, 10));
    person->setObjectName(QStringLiteral("personButton"));
    m_rectName = du.Rect(43, 12, 158, 12);
    m_rectNameBase = m_rectName;

    auto* bornLabel = new QLabel(QStringLiteral("Born:"), this);
    bornLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    bornLabel->setGeometry(du.Rect(25, 34, 17, 8));
    m_editBorn = new QLineEdit(this);
    m_editBorn->setObjectName(QStringLiteral("bornEdit"));
    m_editBorn->setGeometry(du.Rect(45, 31, 45, 12));

    auto* diedLabel = new QLabel(QStringLiteral("Died:"), this);
    diedLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    diedLabel->setGeometry(du.Rect(99, 34, 18, 8));
    m_editDied = new QLineEdit(this);
    m_editDied->setObjectName(QStringLiteral("diedEdit"));
    m_editDied->setGeometry(du.Rect(119, 31, 45, 12));
    // Moving on from a date that cannot be taken says so at once, while the text is on show.
    connect(m_editBorn, &QLineEdit::editingFinished, this, [this] { CheckDate(DateBorn); });
    connect(m_editDied, &QLineEdit::editingFinished, this, [this] { CheckDate(DateDied); });

    m_editAge = new QLineEdit(this);
    m_editAge->setObjectName(QStringLiteral("ageEdit"));
    m_editAge->setGeometry(du.Rect(119, 44, 43, 12));
    m_editAge->setReadOnly(true);
    m_editAge->setEnabled(false);
    m_editAge->setFrame(false);
    m_editAge->setFocusPolicy(Qt::NoFocus);

    // Each button is a group of its own; the form keeps them exclusive itself, so that neither
    // may be checked until the form is activated.
    m_btnMale = new QRadioButton(QStringLiteral("M"), this);
    m_btnMale->setObjectName(QStringLiteral("maleButton"));
    m_btnMale->setGeometry(du.Rect(175, 28, 24, 10));
    m_btnMale->setAutoExclusive(false);
    m_btnFemale = new QRadioButton(QStringLiteral("F"), this);
    m_btnFemale->setObjectName(QStringLiteral("femaleButton"));
    m_btnFemale->setGeometry(du.Rect(175, 39, 24, 10));
    m_btnFemale->setAutoExclusive(false);
    connect(m_btnMale, &QRadioButton::clicked, this, [this] {
        m_btnMale->setChecked(true);
        m_btnFemale->setChecked(false);
        emit editsChanged();
    });
    connect(m_btnFemale, &QRadioButton::clicked, this, [this] {
        m_btnMale->setChecked(false);
        m_btnFemale->setChecked(true);
        emit editsChanged();
    });

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("formIcon"));
    m_icon->setPixmap(QPixmap(QStringLiteral(":/icons/104.png")));
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QRect iconRect = du.Rect(177, 71, 18, 20);
    m_icon->setGeometry(QRect(iconRect.topLeft(), QSize(32, 32)));
    m_icon->setEnabled(false);

    AddButton("Ancestors", cmd::AddAncestor, du.Rect(11, 58, 53, 12))
        ->setObjectName(QStringLiteral("ancestorsButton"));
    m_lbAncestors = AddList(du.Rect(11, 71, 147, 29));
    m_lbAncestors->setObjectName(QStringLiteral("ancestorsList"));
    AddButton("Siblings", cmd::AddSibling, du.Rect(11, 105, 53, 12))
        ->setObjectName(QStringLiteral("siblingsButton"));
    m_lbSiblings = AddList(du.Rect(11, 118, 147, 45));
    m_lbSiblings->setObjectName(QStringLiteral("siblingsList"));
    AddButton("Descendents", cmd::AddDescendent, du.Rect(11, 169, 53, 12))
        ->setObjectName(QStringLiteral("descendentsButton"));
    m_lbDescendents = AddList(du.Rect(11, 182, 147, 42));
    m_lbDescendents->setObjectName(QStringLiteral("descendentsList"));
    AddButton("Partners", cmd::AddPartner, du.Rect(177, 122, 53, 12))
        ->setObjectName(QStringLiteral("partnersButton"));
    m_lbPartners = AddList(du.Rect(177, 135, 169, 29));
    m_lbPartners->setObjectName(QStringLiteral("partnersList"));

    auto* bioLabel = new QLabel(QStringLiteral("Biography"), this);
    bioLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bioLabel->setGeometry(du.Rect(177, 173, 33, 8));
    m_editBiography = new QPlainTextEdit(this);
    m_editBiography->setObjectName(QStringLiteral("biographyEdit"));
    m_editBiography->setGeometry(du.Rect(177, 181, 169, 36));
    m_editBiography->setTabChangesFocus(true);
    m_editBiography->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Filling the form from the person is no edit.
    const auto edited = [this] {
        if (!m_bFilling)
            emit editsChanged();
    };
    connect(m_editBorn, &QLineEdit::textChanged, this, edited);
    connect(m_editDied, &QLineEdit::textChanged, this, edited);
    connect(m_editBiography, &QPlainTextEdit::textChanged, this, edited);

    // The sex stays beside the dates; the icon moves with the right column, clear of the wider
    // lists. The lists share the extra height by their sizes; on the right the picture takes
    // 45 %, the partners 15 % and the biography 40 %.
    constexpr float kLeft = kLeftShare;
    constexpr float kA = 29.0f / 116, kS = 45.0f / 116, kD = 42.0f / 116;
    Grow(m_icon, kLeft, 0, 0, 0);
    Grow(m_lbAncestors, 0, 0, kLeft, kA);
    Grow(findChild<QPushButton*>(QStringLiteral("siblingsButton")), 0, kA, 0, 0);
    Grow(m_lbSiblings, 0, kA, kLeft, kS);
    Grow(findChild<QPushButton*>(QStringLiteral("descendentsButton")), 0, kA + kS, 0, 0);
    Grow(m_lbDescendents, 0, kA + kS, kLeft, kD);
    Grow(findChild<QPushButton*>(QStringLiteral("partnersButton")), kLeft, 0.45f, 0, 0);
    Grow(m_lbPartners, kLeft, 0.45f, 1 - kLeft, 0.15f);
    Grow(bioLabel, kLeft, 0.6f, 0, 0);
    Grow(m_editBiography, kLeft, 0.6f, 1 - kLeft, 0.4f);

    ConnectList(m_lbAncestors, false);
    ConnectList(m_lbSiblings, false);
    ConnectList(m_lbDescendents, false);
    ConnectList(m_lbPartners, true);
}

void EditPersView::ConnectList(QListWidget* list, bool partners) {
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list, partners] {
        if (m_bFilling)
            return;
        const QList<QListWidgetItem*> selected = list->selectedItems();
        if (selected.isEmpty())
            return;
        std::string text = selected.first()->text().toStdString();
        if (partners)
            text = PartnerNameOfEntry(text);
        // The move refills this very list; let the list finish its own handling of the click
        // or key first.
        QTimer::singleShot(0, this, [this, text] { GoToListedPerson(text); });
    });
}

void EditPersView::FillList(QListWidget* list, const std::vector<std::string>& entries) {
    // Sorted as they are added, in the program's collation rather than by code point.
    std::vector<std::string> sorted;
    sorted.reserve(entries.size());
    for (const std::string& entry : entries) {
        auto at = std::upper_bound(
            sorted.begin(), sorted.end(), entry,
            [](const std::string& a, const std::string& b) { return text::Compare(a, b) < 0; });
        sorted.insert(at, entry);
    }
    list->clear();
    for (const std::string& entry : sorted)
        list->addItem(ToQ(entry));
}

void EditPersView::OnUpdate() {
    CPerson& current = m_doc.m_current;
    std::string& lastShown = LastShown();
    const bool samePerson = current.m_strName == lastShown && !lastShown.empty();
    if (samePerson)
        CommitForm();
    else
        lastShown = current.m_strName;

    m_bFilling = true;
    m_strBiographyLoaded = current.m_strBiography;
    m_strBiographyShown = BiographyForEditor(m_strBiographyLoaded);
    const QString born = ToQ(current.m_born.Format());
    const QString died = ToQ(current.m_died.Format());
    const QString age = QStringLiteral("Age: ") + ToQ(FormatAge(current.AgeInDays(false)));

    FillList(m_lbAncestors, current.m_ancestors);
    std::vector<std::string> siblings;
    for (const CPerson* sibling : m_doc.m_arrSiblings)
        if (sibling->Differs(current))
            siblings.push_back(sibling->m_strName);
    FillList(m_lbSiblings, siblings);
    std::vector<std::string> children;
    for (const CPerson* child : m_doc.m_arrChildren)
        children.push_back(child->m_strName);
    FillList(m_lbDescendents, children);
    FillList(m_lbPartners, m_doc.m_arrPartnerText);

    const bool male = current.m_nSex != 0;
    m_btnMale->setChecked(male);
    m_btnFemale->setChecked(!male);

    m_editBiography->setPlainText(m_strBiographyShown);
    m_editBorn->setText(born);
    m_editDied->setText(died);
    // A date that could not be taken stays as typed, for correction, while its person is shown.
    for (int f : {DateBorn, DateDied}) {
        if (samePerson && !m_strRefused[f].empty())
            DateEdit(f)->setText(ToQ(m_strRefused[f]));
        else
            m_strRefused[f].clear();
    }
    m_editAge->setText(age);
    m_bFilling = false;
    update();
}

QLineEdit* EditPersView::DateEdit(int field) const {
    return field == DateBorn ? m_editBorn : m_editDied;
}

date_entry::Field EditPersView::EntryField(int field) {
    return field == DateBorn ? date_entry::Field::born : date_entry::Field::died;
}

bool EditPersView::CheckDate(int field) {
    const std::string typed = DateEdit(field)->text().toStdString();
    const std::string problem = date_entry::Problem(typed, EntryField(field));
    if (problem.empty()) {
        m_strRefused[field].clear();
        return true;
    }
    // Told once for each text; the field keeps it and the focus for correction.
    if (m_strRefused[field] != typed && !m_bWarning) {
        m_strRefused[field] = typed;
        m_bWarning = true;
        m_doc.Host().MessageBox(problem);
        m_bWarning = false;
    }
    m_strRefused[field] = typed;
    DateEdit(field)->setFocus();
    DateEdit(field)->selectAll();
    return false;
}

void EditPersView::ReadFields(CPerson& person) const {
    const QString shown = m_editBiography->toPlainText();
    person.m_strBiography =
        shown == m_strBiographyShown ? m_strBiographyLoaded : BiographyFromEditor(shown);
    // A date that cannot be taken is not stored: the person keeps the date it had.
    for (int field : {DateBorn, DateDied}) {
        const std::string typed = DateEdit(field)->text().toStdString();
        if (date_entry::Problem(typed, EntryField(field)).empty())
            (field == DateBorn ? person.m_born : person.m_died).Parse(typed);
    }
    person.m_nSex = m_btnMale->isChecked() ? 1 : 0;
}

void EditPersView::CommitForm() {
    // The user is told (once for each text) of a date that cannot be taken.
    CheckDate(DateBorn);
    CheckDate(DateDied);
    ReadFields(m_doc.m_current);
    m_doc.StoreCurrentPerson();
}

bool EditPersView::HasUnstoredEdits() const {
    const CPerson& current = m_doc.m_current;
    const CPerson* stored =
        current.m_strName.empty() ? nullptr : m_doc.LookupPerson(current.m_strName);
    if (!stored)
        return false;
    CPerson edited;
    edited.m_ancestors.StopCounting(); // a copy for comparing, in no index
    edited.CopyFrom(current);
    ReadFields(edited);
    return stored->Differs(edited);
}

void EditPersView::GoToListedPerson(const std::string& name) {
    // Moving on would drop a date typed for this person that cannot be taken yet. The entry is
    // let go again, so that the same click can move on once the date is corrected.
    if (!DatesCanBeTaken()) {
        m_bFilling = true;
        for (QListWidget* list : {m_lbAncestors, m_lbSiblings, m_lbDescendents, m_lbPartners})
            list->clearSelection();
        m_bFilling = false;
        return;
    }
    update(GetPictureRect());
    m_doc.GoToPerson(name);
    update(GetPictureRect());
    update(m_rectName);
}

QRect EditPersView::GetPictureRect() const {
    const QRect partners = m_lbPartners->geometry();
    const int left = m_rectName.x() + m_rectName.width() + 6;
    const int right = partners.x() + partners.width();
    const int bottom = partners.y() - 6;
    return QRect(QPoint(left, 6), QPoint(right - 1, bottom - 1));
}

void EditPersView::paintEvent(QPaintEvent*) {
    // During long work the document may be half read: the name and picture stay as they were
    // last painted, as every control of the form keeps what it was last filled with.
    const bool fromDocument = !QtUiHost::InLongWork();
    if (fromDocument) {
        m_strNamePainted = ToQ(m_doc.m_current.m_strName);
        m_strPlaceholderPainted = PicturePlaceholder();
        // Pictures are shown in true colour; there is no palette to realise.
        m_doc.m_bNewPicture = false;
    }
    QPainter painter(this);
    painter.setFont(QApplication::font());
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(m_rectName, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_strNamePainted);

    const QRect box = GetPictureRect();
    if (!m_strPlaceholderPainted.isEmpty()) {
        // Quiet: a missing photo is common after a database moved, and no reason to shout.
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, m_strPlaceholderPainted);
        return;
    }
    if (!fromDocument) {
        painter.setClipRect(box);
        if (!m_pictureCache.Drawn().isNull())
            painter.drawImage(m_pictureCache.DrawnAt(), m_pictureCache.Drawn());
        return;
    }
    m_pictureCache.ForgetDrawn();
    QPainterSurface surface(painter, logicalDpiX(), logicalDpiY(), width(), height());
    surface.SetPictureCache(&m_pictureCache);
    m_doc.m_picture.DrawScaledNoEnlarge(
        surface,
        SurfaceRect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
}

QString EditPersView::PicturePlaceholder() const {
    const CDib& picture = m_doc.m_picture;
    if (picture.GetHandle() || picture.GetLoadFailure() == CDib::LoadFailure::none)
        return {};
    const std::string& path = m_doc.m_current.m_strPicture;
    if (path.empty())
        return {};
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return ToQ(name) + "\n" + QString::fromLatin1(CDib::LoadFailureText(picture.GetLoadFailure()));
}

void EditPersView::Grow(QWidget* widget, float x, float y, float w, float h) {
    m_growth.push_back({widget, widget->geometry(), x, y, w, h});
}

void EditPersView::resizeEvent(QResizeEvent* event) {
    const int dx = std::max(0, event->size().width() - m_templateSize.width());
    const int dy = std::max(0, event->size().height() - m_templateSize.height());
    for (const Growth& g : m_growth)
        g.widget->setGeometry(g.base.x() + int(g.x * dx), g.base.y() + int(g.y * dy),
                              g.base.width() + int(g.w * dx), g.base.height() + int(g.h * dy));
    m_rectName = m_rectNameBase;
    m_rectName.setWidth(m_rectNameBase.width() + int(kLeftShare * dx));
    QWidget::resizeEvent(event);
}

bool EditPersView::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        OnActivateView();
    return QWidget::event(event);
}

void EditPersView::OnActivateView() {
    if (!m_btnMale->isChecked() && !m_btnFemale->isChecked()) {
        m_btnMale->setChecked(true);
        m_btnFemale->setChecked(false);
    }
}
