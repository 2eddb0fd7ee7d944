#pragma once
// The desktop program's parts put together for widget tests: a document with the Qt host and
// the main window, message boxes and file dialogs answered from scripts, and small databases.

#include "CommandActions.h"
#include "EditPersView.h"
#include "FileCommands.h"
#include "FileDialogs.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "QtUiHost.h"

#include "document/CKinfolioDoc.h"
#include "platform/RecentFileList.h"

#include <QApplication>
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
