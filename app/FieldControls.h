#pragma once
// The edits and check boxes of a dialog whose fields come from one of the core's field tables
// (platform/DialogField.h), found by control id: shown from the fields, and read back into them
// on OK with the first refused field pointed out.

#include "MessageBoxes.h"

#include "platform/DialogField.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <map>
#include <span>
#include <string>

class FieldControls {
public:
    void Add(int controlId, QLineEdit* edit) { m_edits[controlId] = edit; }
    void Add(int controlId, QCheckBox* box) { m_checks[controlId] = box; }

    // The control of that id, or null.
    QLineEdit* Edit(int controlId) const {
        auto it = m_edits.find(controlId);
        return it == m_edits.end() ? nullptr : it->second;
    }
    QCheckBox* Check(int controlId) const {
        auto it = m_checks.find(controlId);
        return it == m_checks.end() ? nullptr : it->second;
    }

    template <typename Dlg> void Show(const Dlg& dlg, std::span<const DialogField<Dlg>> table) const {
        for (const auto& f : table) {
            if (QCheckBox* box = Check(f.controlId))
                box->setChecked(f.Checked(dlg));
            if (QLineEdit* edit = Edit(f.controlId))
                edit->setText(QString::fromStdString(f.Show(dlg)));
        }
    }

    // Stores every field, or none when one is refused: then its message is shown over the dialog
    // and its edit gets the focus, and the answer is false.
    template <typename Dlg>
    bool Read(QWidget* dialog, Dlg& dlg, std::span<const DialogField<Dlg>> table) const {
        const FieldFailure failure = ExchangeFields(
            dlg, table,
            [this](int id) {
                QLineEdit* edit = Edit(id);
                return edit ? edit->text().toStdString() : std::string();
            },
            [this](int id) {
                QCheckBox* box = Check(id);
                return box && box->isChecked();
            });
        if (!failure.Failed())
            return true;
        MessageBoxes::Show(dialog, QString::fromStdString(failure.message), QMessageBox::Ok,
                           QMessageBox::Ok, QMessageBox::Warning);
        if (QLineEdit* edit = Edit(failure.controlId)) {
            edit->setFocus();
            edit->selectAll();
        }
        return false;
    }

private:
    std::map<int, QLineEdit*> m_edits;
    std::map<int, QCheckBox*> m_checks;
};
