// A calculator's main form on the shipped data file (in the test folder),
// with its settings in a temporary folder and the platform's fakes: the part
// of the programs' test fixtures that drives the frame.
#pragma once

#include "calcframe/gui/calculatorform.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/gui/testsupport/formdriver.h"
#include "platform/gui/fakes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace cf::test {

template <class Form>
class FormFixture {
public:
    // settings: the text of the settings file `settingsName`; nullptr for no
    // file. dataFolder: where the data file lies (the test folder when empty).
    FormFixture(const char* settingsName, const char* settings, const QString& dataFolder)
        : settingsName_(QString::fromLatin1(settingsName))
    {
        if (settings) {
            QFile f(SettingsPath());
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(settings);
        }
        form = std::make_unique<Form>(FormPaths{dataFolder.isEmpty() ? QDir::currentPath() : dataFolder, SettingsPath()});
        form->FormCreate();
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    virtual ~FormFixture() = default;

    QString SettingsPath() const { return dir.filePath(settingsName_); }

    std::string SettingsText() const
    {
        QFile f(SettingsPath());
        if (!f.open(QIODevice::ReadOnly))
            return "<none>";
        return f.readAll().toStdString();
    }

    static void Enter(QWidget* w) { test::Enter(w); }
    // Moves the focus on to a control that has no enter or exit handler.
    virtual void Leave() = 0;
    static void Type(QLineEdit* e, const QString& keys) { test::Type(e, keys); }
    void TypeAndLeave(QLineEdit* e, const QString& keys)
    {
        Type(e, keys);
        Leave();
    }
    // The bending moment, compression load and deflection typed, each field left.
    void TypeLoads(const char* moment, const char* load, const char* deflection)
    {
        TypeAndLeave(form->Edit_Moment, QString::fromLatin1(moment));
        TypeAndLeave(form->Edit_Load, QString::fromLatin1(load));
        TypeAndLeave(form->Edit_Deflection, QString::fromLatin1(deflection));
    }
    static void Choose(QComboBox* box, int index) { test::Choose(box, index); }
    // Clicks the tab of `page`, as the user does.
    void ClickTab(QWidget* page)
    {
        QTabBar* bar = form->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(form->PageControl1->indexOf(page)).center());
    }
    QString Panel(int i) const { return form->SB1->Panel(i); }
    const std::vector<unsigned>& Beeps() const { return platform.beeper->beeps; }
    void ClearBeeps() { platform.beeper->beeps.clear(); }

private:
    QString settingsName_;

public:
    sps::FakePlatform platform;
    QTemporaryDir dir;
    std::unique_ptr<Form> form;
};

} // namespace cf::test
