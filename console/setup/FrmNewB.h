#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace halvista {

class FrmNewBHost;
class UpDown;

// The settings dialog "系统设置": the automatic power-off, the lead time and the operator
// lock. Shown modally from the main window's menu; every opening starts from the shared
// values and an empty password box.
class FrmNewB : public QDialog
{
    Q_OBJECT
public:
    // The main window side the dialog acts on: Ports().settingsHost.
    static FrmNewBHost* host();

    FrmNewB();

    void Form_Load();

    std::array<QRadioButton*, 2> Option1{};
    QLabel* L1 = nullptr;
    QLineEdit* Text1 = nullptr;
    UpDown* UpDown1 = nullptr;
    QLabel* L2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    UpDown* UpDown2 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* TxtPSW = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Option1_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};

} // namespace halvista
