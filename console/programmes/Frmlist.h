#pragma once

#include "programmes/FrmlistLogic.h"
#include "services/ShownName.h"

#include <QWidget>
#include <array>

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

class UpDown;

// The general-programme editor "一般节目编辑": a thin face over FrmlistLogic. Every control
// carries its name as objectName. The window shows the logic's face after each handler;
// while it does, the reactions of its controls are held back, so showing never writes.
class Frmlist : public QWidget
{
    Q_OBJECT
public:
    // The console's editor over the process-wide logic: its item arrays outlive the window.
    Frmlist();
    // The same face over another logic (tests).
    explicit Frmlist(FrmlistLogic& logic, QWidget* parent = nullptr);
    ~Frmlist() override;

    void Form_Load();
    void Form_Unload();

    FrmlistLogic& logic() { return m_logic; }

    // The file box: Drive1 (mounted volumes), Dir1 (the open folder and its sub-folders)
    // and File1 (the folder's audio files).
    void setDir1Path(const QString& path);
    QString dir1Path() const { return m_dir1Path; }
    // The file chosen in File1, empty when none.
    QString chosenFile() const;

    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* TxtM = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command7 = nullptr;
    QLabel* Label8 = nullptr;
    QListWidget* List1 = nullptr;
    QWidget* UpDown1 = nullptr;
    QLabel* L17 = nullptr;
    QTimer* Timer1 = nullptr;

    QLabel* Label9 = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command10 = nullptr;

    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLineEdit* TxtH = nullptr;
    QLineEdit* TxtS = nullptr;
    QLineEdit* TxtQH = nullptr;
    QLineEdit* TxtQS = nullptr;
    QLineEdit* TxtYL = nullptr;
    UpDown* UpDH = nullptr;
    UpDown* UpDS = nullptr;
    UpDown* UpDYL = nullptr;
    QPushButton* Command12 = nullptr;

    QGroupBox* Frame3 = nullptr;
    QLineEdit* Tcb = nullptr;
    QLineEdit* TH = nullptr;
    QLineEdit* TM = nullptr;
    QLineEdit* TS = nullptr;
    UpDown* UDH = nullptr;
    UpDown* UDM = nullptr;
    UpDown* UDS = nullptr;
    std::array<QRadioButton*, 3> Op{};
    QPushButton* Command9 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a handler of the logic, then shows its face.
    template <class F>
    void run(F&& handler);
    void showFace();
    void fillDrives();
    void fillDir1();
    void fillFile1();
    void Drive1_Change(int index);
    void Dir1_Open(const QString& name);

    FrmlistLogic& m_logic;
    bool m_showing = false;
    // TxtM shows a long name's head; this knows the whole name it stands for.
    NameBoxText m_txtM;
    QString m_dir1Path;
};

} // namespace halvista
