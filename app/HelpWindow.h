#pragma once
// The help window: the program's own help pages (resources/help) in a browser with Back,
// Forward and Contents. One window serves the whole program and stays open beside it.

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window at the topic ("page.html" or "page.html#anchor") and raises it.
    void ShowTopic(const QString& topic);
    QString CurrentTopic() const;
    // While a modal dialog is open it blocks every window but its own, so the help asked for
    // from it is shown in a help window of the dialog's, created on first use and closed with
    // the dialog. Null while no modal dialog is open.
    static HelpWindow* OfModalDialog();
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser = nullptr;
};
