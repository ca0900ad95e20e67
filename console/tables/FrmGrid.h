#pragma once

#include "services/ShownName.h"
#include "tables/FrmGridLogic.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace halvista {

// The row editor "作息表编辑": a thin face over FrmGridLogic. Other windows open it on
// EditTable with OpenRowEditor and close it with CloseRowEditor (FrmGridAccess.h).
class FrmGrid : public QWidget
{
    Q_OBJECT
public:
    FrmGrid();
    ~FrmGrid() override;

    void Form_Load();
    void Form_Unload();

    FrmGridLogic& logic() { return *m_logic; }

    // A spin control of the editor: its two arrows.
    struct Arrows
    {
        QWidget* box = nullptr;
        QToolButton* up = nullptr;
        QToolButton* down = nullptr;
    };

    QLabel* Lzxb = nullptr;
    QComboBox* Combo3 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command12 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command7 = nullptr;
    Arrows UpDown3;
    std::array<QLineEdit*, 6> Txt{};    // Txt1 … Txt6
    std::array<Arrows, 6> TimeArrows{}; // UpDown5, 6, 10, 7, 8, 9
    QCheckBox* Check3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QListWidget* List2 = nullptr;
    QCheckBox* Cc = nullptr;
    QLabel* L1 = nullptr;
    QListWidget* List3 = nullptr;
    std::array<QCheckBox*, FrmGridFace::kDevices> ChDY{};
    QGroupBox* Frame5 = nullptr;
    std::array<QRadioButton*, 4> Op1{};
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 2> Op2{};
    std::array<QRadioButton*, 3> Option1{};
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QCheckBox*, 2> Check1{};
    QLineEdit* TxtQH = nullptr;
    QLineEdit* TxtQS = nullptr;
    QLineEdit* TxtH = nullptr;
    QLineEdit* TxtS = nullptr;
    Arrows UpDown1;
    Arrows UpDown2;
    QLineEdit* TxtYL = nullptr;
    Arrows UpDYL;
    QLabel* Ls = nullptr;
    QPushButton* Command5 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void connectFace();
    void syncFace();
    // Runs an operator's action on the logic and shows the outcome.
    void act(const std::function<void()>& action);

    std::unique_ptr<FrmGridLogic> m_logic;
    std::array<QLabel*, 8> m_programmeLabels{}; // Label5, Label6, Label9, Label13, Label4_0 … Label4_3
    bool m_syncing = false;
    // Combo2's box shows a long programme name's head; this knows the whole name.
    NameBoxText m_combo2;
};

} // namespace halvista
