// The settings dialog "General Settings": backup and auto-save, start-up and
// unit system, default company and author, the eight drawing colours.
#pragma once

#include "platform/canvas.h"

#include <QDialog>
#include <QFrame>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace wd {

// A panel showing a colour; a click asks for another one.
class TColorPanel : public QFrame {
public:
    TColorPanel(const QString& name, QWidget* parent);
    sps::TColor Color() const { return color_; }
    void SetColor(sps::TColor color);
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    sps::TColor color_ = 0;
};

class TSettingsForm : public QDialog {
public:
    // programDir: the folder shown for the backup copies at first.
    explicit TSettingsForm(const QString& programDir, QWidget* parent = nullptr);

    QTabWidget* PageControl = nullptr;
    QCheckBox* CheckBox1 = nullptr; // make backup on save
    QCheckBox* CheckBox2 = nullptr; // auto-save
    QLineEdit* Edit1 = nullptr;     // auto-save period, minutes
    QLabel* Label1 = nullptr;       // backup folder
    QPushButton* Button3 = nullptr; // select directory
    QCheckBox* CheckBox3 = nullptr; // open last project
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* MetricButton = nullptr;
    QRadioButton* ImperialButton = nullptr;
    QLineEdit* Edit2 = nullptr;    // default company
    QLineEdit* Edit3 = nullptr;    // default author
    TColorPanel* Panel1 = nullptr; // water
    TColorPanel* Panel2 = nullptr; // ground
    TColorPanel* Panel3 = nullptr; // sheet pile
    TColorPanel* Panel4 = nullptr; // text
    TColorPanel* Panel5 = nullptr; // background
    TColorPanel* Panel6 = nullptr; // vector
    TColorPanel* Panel7 = nullptr; // anchor
    TColorPanel* Panel8 = nullptr; // axis
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The folder of the auto-save copies; empty means the project's own folder.
    void SetBackupPath(const QString& path);
    QString BackupPath() const { return backupPath_; }
    // 0 metric, 1 imperial.
    void SetUnitIndex(int index);
    int UnitIndex() const;

    void FormCreate();
    void Button3Click();
    void Panel1Click(TColorPanel* panel);

private:
    QString programDir_;
    QString backupPath_;
};

} // namespace wd
