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
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser = nullptr;
};
