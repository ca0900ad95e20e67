#pragma once

#include "setup/ZoneSetup.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace halvista {

class ZoneTerminalList;

// The zone setup dialog: zones as named groups of terminals, saved to the two zone files.
class FrmFZ final : public QDialog
{
    Q_OBJECT

public:
    FrmFZ();

    void Form_Load();

    void List1_Click();
    // The operator marked or cleared terminal `item`: join or leave the current zone.
    void List1_MouseUp(QListWidgetItem* item);
    void List2_Click();
    void Command1_Click(); // 新增
    void Command2_Click(); // 删除
    void Command3_Click(); // 返回
    void Command4_Click(); // 保存

    const ZoneSetup& setup() const { return m_setup; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showTicks();
    void unload();

    ZoneSetup m_setup;
    ZoneTerminalList* m_list1;
    QListWidget* m_list2;
    QLabel* m_l1;
    QLineEdit* m_t1;
    QPushButton* m_command1;
    QPushButton* m_command2;
    QPushButton* m_command3;
    QPushButton* m_command4;
    bool m_unloading = false;
};

} // namespace halvista
