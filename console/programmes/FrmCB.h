#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace halvista {

// "插播设备名称修改": renames the three insert devices (radio tuner, cassette deck, CD) in
// their names file (NameLists::insertDeviceNamesPath). Nothing in the console opens it.
class FrmCB : public QDialog
{
    Q_OBJECT
public:
    FrmCB();

    void Form_Load();

    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace halvista
