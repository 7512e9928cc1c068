/*
 * Shows a dialog through the platform's program dialogs inside a modal-dialog scope; Rejected when
 * none are set.
 */
#include "walldesign/ui/modal.h"

#include "platform/gui/services.h"

#include <QDialog>

namespace wd {

int ExecModal(QDialog& dialog)
{
    auto dialogs = sps::CurrentPlatform().programDialogs;
    if (!dialogs)
        return QDialog::Rejected;
    sps::TModalDialogScope dialogUp;
    return dialogs->Run(dialog);
}

} // namespace wd
