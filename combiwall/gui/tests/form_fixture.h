// Kestrane's main form on the shipped catalogue (in the test folder), with its
// settings in a temporary folder and the platform's fakes.
#pragma once

#include "calcframe/gui/aboutbox.h"
#include "calcframe/gui/startup.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/gui/testsupport/formfixture.h"
#include "combiwall/gui/form.h"
#include "combiwall/gui/formdata.h"
#include "platform/gui/fakes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace cwtest {

class Kestrane : public cf::test::FormFixture<cw::TForm1> {
public:
    // settings: the text of "Kestrane.INI"; nullptr for no file.
    explicit Kestrane(const char* settings = nullptr) : FormFixture("Kestrane.INI", settings, QString()) {}

    // Moves the focus on to the read-only version line, which has no enter
    // or exit handler.
    void Leave() override { form->Edit_VersionInfo->setFocus(Qt::TabFocusReason); }
    static int FindItem(const QComboBox* box, const char* prefix)
    {
        return cf::test::FindItem(box, QString::fromLatin1(prefix));
    }
    // Clicks line `line` of the combination list.
    void ClickLine(int line) { cf::test::ClickLine(form->LB_WQKX, line); }
    QStringList Lines() const { return cf::test::Lines(form->LB_WQKX); }
};

} // namespace cwtest
