/*
 * Both print dialogs go to the current platform's printDialogs inside a TModalDialogScope; with no
 * such service, the dialog counts as cancelled.
 */
#include "platform/gui/printdialog.h"

namespace sps {

std::unique_ptr<TPrinter> ExecutePrintDialog(QWidget* parent, const TPrintDialogParams& params)
{
    auto dialogs = CurrentPlatform().printDialogs;
    if (!dialogs)
        return nullptr;
    TModalDialogScope dialogUp;
    return dialogs->Print(parent, params);
}

void ExecutePrinterSetup(QWidget* parent)
{
    auto dialogs = CurrentPlatform().printDialogs;
    if (!dialogs)
        return;
    TModalDialogScope dialogUp;
    dialogs->PrinterSetup(parent);
}

} // namespace sps
