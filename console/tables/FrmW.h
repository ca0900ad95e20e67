#pragma once

#include "tables/FrmWLogic.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace halvista {

// The week view "作息表查看": the table EditTable named when it loaded, one tab per weekday,
// each row with its programme expanded into lines and its length. It copies a weekday onto
// another, prints the shown weekday's sheet and opens the row editor.
class FrmW : public QWidget
{
    Q_OBJECT
public:
    FrmW();

    void Form_Load();

    const FrmWLogic& logic() const { return m_logic; }

    QLabel* Label1 = nullptr;
    QLabel* Lzxb = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QTableWidget*, 7> MSF1{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;

    void griddisp_ck(int weekn);
    void SSTab1_Click();
    void SSTab1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showDay(int d);
    void sizeColumns(int d);

    FrmWLogic m_logic;
    bool m_pasting = false;
};

} // namespace halvista
