#pragma once
// The Report Setup dialog's edits and check boxes as a table, in the order of its data
// exchange: picture size, the four margins (program-wide values), the page parts. The window
// and kinfolio-cli both take them from here.

#include "document/CReportSetupDlg.h"
#include "platform/DialogField.h"

#include <span>

std::span<const DialogField<CReportSetupDlg>> ReportSetupFields();
