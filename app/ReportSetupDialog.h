#pragma once
// Report Setup (template 105): the kind of report, margins, picture size, page parts, the report
// font and, through "&Persons..." or a report-type button, People Selection. Shown before every
// print and preview; the rules of its buttons are the core's CReportSetupDlg.

#include "FieldControls.h"
#include "TemplateDialog.h"

#include <functional>

class CReportSetupDlg;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class UiHost;

class ReportSetupDialog : public TemplateDialog {
    Q_OBJECT
public:
    ReportSetupDialog(CReportSetupDlg& setup, UiHost& host, QWidget* owner);

    QLineEdit* Edit(int controlId) const { return m_controls.Edit(controlId); }
    QCheckBox* Check(int controlId) const { return m_controls.Check(controlId); }
    QAbstractButton* KindButton(int16_t kind) const;
    QPushButton* FontButton() const { return m_btnFont; }
    QPushButton* PersonsButton() const { return m_btnPersons; }
    QPushButton* OkButton() const { return m_btnOK; }

    // Test hook: answers the font dialog instead of showing it. Given the font it would open
    // with, returns false for Cancel or true with the chosen font.
    static std::function<bool(QFont&)>& ScriptedFontDialog();

public slots:
    void accept() override;

private:
    void ShowFields();
    void OnReportType(int16_t kind);
    void OnPersons();
    void OnFont();
    void BackToOk();

    CReportSetupDlg& m_setup;
    UiHost& m_host;
    FieldControls m_controls;
    QButtonGroup* m_kinds = nullptr;
    QPushButton* m_btnFont = nullptr;
    QPushButton* m_btnPersons = nullptr;
    QPushButton* m_btnOK = nullptr;
};
