#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace halvista {

// The table chooser "作息表选择": makes the chosen table current, opens it in the week view,
// or picks the table a new one is copied from, as PickDone and PickDefault say. Every way
// of closing it unloads it, so each showing starts from its design texts.
class FrmAllFile : public QDialog
{
    Q_OBJECT
public:
    FrmAllFile();

    void Form_Load();

    // The copy-source mode of the new-table command, set just before the modal showing.
    void setCopySourceMode();

    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace halvista
