// The print dialog: the user chooses the printer of a print job (with no
// printer installed, Qt offers printing into a PDF file). The printer set-up
// dialog chooses paper and orientation; every print dialog afterwards starts
// from the printer and page set up last. Both are services of the platform
// (IPrintDialogs), which tests replace with fakes.
#pragma once

#include "platform/canvas.h"
#include "platform/gui/services.h"

#include <memory>
#include <string>

class QWidget;

namespace sps {

// Shows the dialog; the chosen printer, ready for BeginDoc, or nullptr when
// the user cancelled.
std::unique_ptr<TPrinter> ExecutePrintDialog(QWidget* parent, const TPrintDialogParams& params);

// The PDF file proposed when no printer is installed (the dialog then offers
// printing into a PDF file only): the document's name with ".pdf", in the
// folder of the last PDF printed in this run when it still exists, else in
// the user's home folder. The name is a plain one in that folder: "/" and
// control characters become "_", and it is cut to the length the file system
// allows.
std::string ProposedPdfFile(const std::string& documentName);

// Shows the printer set-up dialog.
void ExecutePrinterSetup(QWidget* parent);

} // namespace sps
