// Modal dialogs of Tavelond's forms, the input dialog too, run through one
// function: the platform's program dialogs (sps::IProgramDialogs), which
// tests replace with a fake so that nothing waits on a dialog.
#pragma once

class QDialog;

namespace wd {

// Shows the dialog modally; its result (QDialog::Accepted or Rejected).
int ExecModal(QDialog& dialog);

} // namespace wd
