#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvista {

// The password dialog "修改密码": stores a new operator password, entered twice, in its
// hashed form. The lock state does not change.
class FrmPSW : public QDialog
{
    Q_OBJECT
public:
    FrmPSW();

    QLabel* Label1 = nullptr;
    QLineEdit* T1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* T2 = nullptr;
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
