#pragma once
// The desktop program's parts put together for widget tests: a document with the Qt host and
// the main window, message boxes and file dialogs answered from scripts, and small databases.

#include "CommandActions.h"
#include "EditPersView.h"
#include "FileCommands.h"
#include "FileDialogs.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "QtProgressWindow.h"
#include "QtUiHost.h"

#include "document/CKinfolioDoc.h"
#include "platform/RecentFileList.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>

inline void ResetScripts() {
    MessageBoxes::Scripted() = true;
    MessageBoxes::ScriptedAnswers().clear();
    MessageBoxes::Shown().clear();
    FileDialogs::ScriptedAnswers().clear();
    FileDialogs::ScriptedQuestions().clear();
    EditPersView::LastShown().clear();
}

struct AppFixture {
    RecentFileList recent;
    QtUiHost host{recent};
    CKinfolioDoc doc{host};
    MainWindow window{doc, host, recent};

    AppFixture() {
        ResetScripts();
        window.Files()->OnFileNew();
    }
    EditPersView& form() { return *window.Form(); }
};

inline CPerson& AddPerson(CKinfolioDoc& doc, const std::string& name,
                          std::initializer_list<const char*> ancestors = {}) {
    auto p = std::make_unique<CPerson>();
    p->SetName(name);
    for (const char* a : ancestors)
        p->AddAncestor(a);
    const std::string key = p->m_strName;
    return *doc.m_mapPersons.SetAt(key, std::move(p));
}

inline void AddPartner(CKinfolioDoc& doc, const std::string& a, const std::string& b,
                       const std::string& began = "", const std::string& ended = "") {
    doc.m_listPartners.push_back(std::make_unique<CPartner>(a, b, began, ended));
}

// Runs `act` on the modal dialog that the next statement opens, as soon as it is up.
template <typename Dialog> void WhenDialogOpens(std::function<void(Dialog*)> act) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}

// The progress window on show, if any.
inline QtProgressWindow* ShownProgressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QtProgressWindow*>(w); progress && progress->isVisible())
            return progress;
    return nullptr;
}

// Clicks Cancel in the first progress window that comes up, as soon as the operation lends it
// the thread; before that, `look` may see what the windows show while the operation runs, and
// the click waits until `ready` says so (looked at whenever the operation lends the thread).
class CancelWhenProgressShows {
public:
    explicit CancelWhenProgressShows(std::function<void(QtProgressWindow&)> look = {},
                                     std::function<bool()> ready = {})
        : m_look(std::move(look)), m_ready(std::move(ready)) {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // The window's own text is on show only while it is being opened, before the
            // operation has given it its message.
            QtProgressWindow* progress = ShownProgressWindow();
            if (!progress || progress->MessageText() == QLatin1String("Processing, please wait..."))
                return;
            if (!m_looked) {
                m_looked = true;
                message = progress->MessageText();
                if (m_look)
                    m_look(*progress);
            }
            if (m_ready && !m_ready())
                return;
            m_poll.stop();
            ++clicks;
            progress->CancelButton()->click();
        });
        m_poll.start();
    }

    int clicks = 0;
    QString message; // of the window cancelled

private:
    std::function<void(QtProgressWindow&)> m_look;
    std::function<bool()> m_ready;
    bool m_looked = false;
    QTimer m_poll;
};
