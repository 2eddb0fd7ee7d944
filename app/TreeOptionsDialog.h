#pragma once
// Tree Chart Options (template 110): the items the tree chart includes, the side its ancestors
// stand on and the form of its names. OK copies the controls into the fields; the document then
// makes them the program's options.

#include "TemplateDialog.h"

#include <cstdint>

class CTreeOptionsDlg;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

class TreeOptionsDialog : public TemplateDialog {
    Q_OBJECT
public:
    TreeOptionsDialog(CTreeOptionsDlg& fields, QWidget* owner);

    QCheckBox* Check(int controlId) const;
    QRadioButton* Radio(int controlId) const;

public slots:
    void accept() override;

private:
    CTreeOptionsDlg& m_fields;
    QButtonGroup* m_nameFormats = nullptr;
    QButtonGroup* m_orientations = nullptr;
};
