/*
 * Declares the manual control window, whose handlers turn clicks into calls on m_switching and on
 * the kept queue. Load it with Form_Load after construction; Form_Unload hands control back to the
 * main window's scheduler and leaves the queue running.
 */
#pragma once

#include "programmes/FrmSDQueue.h"
#include "programmes/FrmSDSwitching.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace halvista {

struct FrmSDKept;

// Manual control "手动操作": a thin face over FrmSDSwitching (the choices and the two
// switching commands) and the kept FrmSDQueue (the manual play queue).
class FrmSD : public QWidget
{
    Q_OBJECT
public:
    FrmSD();

    // Needs the controls made by the constructor; resets the choices and refills the lists.
    void Form_Load();
    void Form_Unload();

    const FrmSDSwitching& switching() const { return m_switching; }

    // The controls are set by build() and owned through Qt's parent tree, so nothing here deletes
    // them.
    QGroupBox* Frame2 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Cc = nullptr;
    QLabel* L1 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QListWidget* List2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, FrmSDSwitching::kDevices> ChDY{};
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    // The index is the source number; the last button is the main source.
    std::array<QRadioButton*, FrmSDSwitching::kSources> Op1{};
    QGroupBox* Frame6 = nullptr;
    QCheckBox* Check2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QRadioButton*, 2> O1{};
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void showTerminals();
    void Cc_Click();
    void List1_Changed(QListWidgetItem* item);
    void List2_Changed(QListWidgetItem* item);
    void ChDY_Click(int index);
    void Op1_Click(int index);
    void O1_Click(int index);
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();

    // Lives in the registry and outlasts this window.
    FrmSDKept& m_kept;
    FrmSDSwitching m_switching;
};

} // namespace halvista
