/*
 * Forwards the frame's message boxes and open dialog to the platform services and converts texts
 * between QString and std::string; plain errors carry the caption "Error", the fatal one the
 * application's name.
 */
#include "calcframe/gui/services.h"

#include "platform/gui/services.h"
#include "platform/gui/qtext.h"

#include <QCoreApplication>

namespace cf {

namespace {
} // namespace

void ShowError(const QString& text)
{
    sps::ShowMessageBox("Error", sps::StdStr(text), sps::TMsgKind::Error, sps::TMsgButtons::OK);
}

void ShowFatalError(const QString& text)
{
    sps::ShowMessageBox(sps::StdStr(QCoreApplication::applicationName()), sps::StdStr(text), sps::TMsgKind::Error, sps::TMsgButtons::OK);
}

bool AskYesNoError(const QString& text)
{
    // Only the Yes result counts; any other way of closing the box gives false.
    return sps::ShowMessageBox("Error", sps::StdStr(text), sps::TMsgKind::Error, sps::TMsgButtons::YesNo) ==
           sps::TMsgResult::Yes;
}

QString OpenFile(const OpenFileOptions& o)
{
    sps::TFileDialogParams p;
    p.title = sps::StdStr(o.title);
    p.filter = sps::StdStr(o.filter);
    p.initialDir = sps::StdStr(o.initialDir);
    p.fileName = sps::StdStr(o.fileName);
    return QString::fromStdString(sps::OpenFileDialog(p));
}

} // namespace cf
