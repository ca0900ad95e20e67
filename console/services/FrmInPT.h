#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvista {

// The shared one-line input dialog. Callers unload it, set Label1 and where wanted Text1,
// show it modally, then read InptOK (1 when confirmed) and InptText.
class FrmInPT : public QDialog
{
    Q_OBJECT
public:
    FrmInPT();

    void Form_Load();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace halvista
