#pragma once
// A document driven through its commands by a scripted user.

#include "document/CKinfolioDoc.h"
#include "document/CommandIds.h"
#include "document/DocTestHelpers.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

class CommandTest : public ::testing::Test {
protected:
    // Every scripted answer must have been used, and no dialog may open unscripted.
    void TearDown() override {
        EXPECT_TRUE(host.dialogAnswers.empty()) << "unused dialog answers";
        EXPECT_TRUE(host.messageAnswers.empty()) << "unused message answers";
        EXPECT_EQ(host.unscriptedDialogs, 0);
    }

    // Runs a command with the user's answers to its dialogs and message boxes.
    void Run(int id, std::initializer_list<DialogAnswer> dialogs = {},
             std::initializer_list<MsgResult> messages = {}) {
        host.dialogAnswers.insert(host.dialogAnswers.end(), dialogs);
        host.messageAnswers.insert(host.messageAnswers.end(), messages);
        host.dialogs.clear();
        host.messages.clear();
        EXPECT_TRUE(doc.OnCommand(id));
    }

    // The registry's person, which must exist.
    CPerson& Stored(const std::string& name) {
        CPerson* p = doc.LookupPerson(name);
        EXPECT_NE(p, nullptr) << name;
        static CPerson none;
        return p ? *p : none;
    }
    std::vector<std::string> AncestorsOf(const std::string& name) {
        return Stored(name).m_ancestors;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const ShownMessage& m : host.messages)
            texts.push_back(m.text);
        return texts;
    }
    // Makes a database look freshly opened: the person current, nothing modified.
    void Start(const std::string& current) {
        doc.GoToPerson(current);
        doc.SetModifiedFlag(false);
    }

    ScriptedUiHost host;
    CKinfolioDoc doc{host};
};

using Names = std::vector<std::string>;
