/*
 * Shows help pages from the program's resources in a text browser. ShowTopic loads a page and
 * brings the window forward; the browser keeps the history, and its signals enable Back and
 * Forward and set the title, however the page was reached. CurrentTopic turns the browser's
 * address back into the form ShowTopic takes. MainWindow asks OfModalDialog first and uses its own
 * help window only when that returns null.
 */
#include "HelpWindow.h"

#include "AppResources.h"

#include "HelpTopics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

// Qt::Window keeps this a window of its own even with a parent; without it, help opened for a
// dialog would be drawn inside that dialog.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    app_resources::Ensure();
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Kinfolio Help"));
    resize(560, 520);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    m_browser->setOpenExternalLinks(true);

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    // There is no history yet; the browser's two availability signals take over from here.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(help_topics::kIndex); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Kinfolio Help")
                                       : QStringLiteral("Kinfolio Help - ") + title);
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
}

void HelpWindow::ShowTopic(const QString& topic) {
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/") + topic));
    show();
    raise();
    activateWindow();
}

QString HelpWindow::CurrentTopic() const {
    QString path = m_browser->source().path();
    // The prefix is six characters long: "/help/form.html" with the fragment "dates" comes back as
    // "form.html#dates".
    if (path.startsWith(QLatin1String("/help/")))
        path = path.mid(6);
    const QString fragment = m_browser->source().fragment();
    return fragment.isEmpty() ? path : path + QLatin1Char('#') + fragment;
}

HelpWindow* HelpWindow::OfModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    // Only direct children count, so a help window that belongs to a dialog nested in this one is
    // not borrowed. A new window gets the dialog as its parent, which owns and deletes it.
    auto* window = modal->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    return window ? window : new HelpWindow(modal);
}
