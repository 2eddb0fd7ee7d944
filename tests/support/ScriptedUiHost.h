#pragma once
// A UiHost for tests: answers message boxes from a queue (OK when the queue is empty) and
// records every message, progress window and view update it saw.

#include "platform/UiHost.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct ShownMessage {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string caption;
};

enum class DialogKind { findPerson, enterName, pickPerson, editPartner, fileOpen, about };

// What the user does in the next dialog. Build answers with the functions below, e.g.
// DialogAnswer::TypeName("ann smith") or DialogAnswer::Cancel(DialogKind::enterName).
struct DialogAnswer {
    DialogKind dialog = DialogKind::enterName;
    bool ok = true;
    // Find Person: the search text. Enter Name: the name typed over the preset, or the entry
    // chosen with "&Persons". Pick A Person: the entry selected, "" for none. File open: the
    // path chosen.
    std::string text;
    bool picked = false; // Enter Name: the name was chosen with "&Persons"
    std::string began;   // Edit Partnership: the two date texts typed
    std::string ended;

    static DialogAnswer Find(std::string search);
    // Enter Name: the field ends up holding this text, then OK.
    static DialogAnswer TypeName(std::string typed);
    // Enter Name: "&Persons", this entry chosen in Pick A Person, then OK.
    static DialogAnswer PickName(std::string entry);
    static DialogAnswer Pick(std::string entry);
    static DialogAnswer EditPartner(std::string began, std::string ended);
    static DialogAnswer FileOpen(std::string path);
    static DialogAnswer Cancel(DialogKind dialog);
};

// A dialog as it was opened.
struct ShownDialog {
    DialogKind dialog = DialogKind::enterName;
    std::string prompt;               // Enter Name: the prompt; file open: the filter
    std::string preset;               // Find Person: the search text; Enter Name: the preset name
    std::vector<std::string> entries; // Enter Name and Pick A Person: the pick list as shown
    std::string partner1;             // Edit Partnership
    std::string partner2;
    std::string began;
    std::string ended;
    // About: persons, partnerships, ancestor links, pictures.
    int32_t persons = 0, partnerships = 0, ancestors = 0, pictures = 0;
};

class ScriptedUiHost : public UiHost {
public:
    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& caption) override;
    void BeginWaitCursor() override {
        ++waitCursorDepth;
        ++waitCursorCount;
    }
    void EndWaitCursor() override { --waitCursorDepth; }
    std::unique_ptr<ProgressWindow> OpenProgressWindow() override;
    void UpdateAllViews() override { ++viewUpdates; }
    bool DecodePicture(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) override {
        ++decodeRequests;
        return decoder && decoder(file, packed);
    }
    bool DecodesPictures() const override { return bool(decoder); }

    // The dialogs answer from dialogAnswers in order; an answer for another dialog than the
    // one opened fails the test. With no answer left a dialog is cancelled and counted in
    // unscriptedDialogs.
    bool RunFindPerson(CFindPersonDlg& dlg) override;
    bool RunEnterName(CEnterNameDlg& dlg) override;
    bool RunPickPerson(CPickPersonDlg& dlg) override;
    bool RunEditPartner(CEditPartnerDlg& dlg) override;
    void RunAbout(CAboutDlg& dlg) override;
    bool RunFileOpen(const std::string& filter, std::string& path) override;

    // Answers for the next message boxes, in order.
    std::deque<MsgResult> messageAnswers;

    std::deque<DialogAnswer> dialogAnswers;

    std::vector<ShownMessage> messages;
    std::vector<ShownDialog> dialogs; // every dialog opened, in order
    int unscriptedDialogs = 0;
    std::vector<std::string> progressMessages; // every message a progress window showed
    int progressRepaints = 0;
    // The user presses a progress display's Cancel once it has repainted this often (counted
    // over every display the host opened, from 1); 0: never. Repaints come at fixed positions
    // of the work, while the chances between them follow the clock: a Cancel counted in
    // repaints falls at the same place of the work on a fast machine and on a slow one.
    int cancelAtRepaint = 0;
    // The same once a display has repainted at its end (the work's last repaint).
    bool cancelAtEnd = false;
    int keepAlives = 0;
    int viewUpdates = 0;
    int waitCursorDepth = 0;
    int waitCursorCount = 0;
    // The picture decoder the host offers; none by default.
    std::function<bool(const std::vector<uint8_t>&, std::vector<uint8_t>&)> decoder;
    int decodeRequests = 0;
};
