#pragma once

#include "programmes/FrmlistLogic.h"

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

class FrmlistSpin;

// The general-programme editor "一般节目编辑": a thin face over FrmlistLogic. Every control
// carries its name as objectName. The window shows the logic's face after each handler;
// while it does, the reactions of its controls are held back, so showing never writes.
class Frmlist : public QWidget
{
    Q_OBJECT
public:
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
    FrmlistSpin* UpDH = nullptr;
    FrmlistSpin* UpDS = nullptr;
    FrmlistSpin* UpDYL = nullptr;
    QPushButton* Command12 = nullptr;

    QGroupBox* Frame3 = nullptr;
    QLineEdit* Tcb = nullptr;
    QLineEdit* TH = nullptr;
    QLineEdit* TM = nullptr;
    QLineEdit* TS = nullptr;
    FrmlistSpin* UDH = nullptr;
    FrmlistSpin* UDM = nullptr;
    FrmlistSpin* UDS = nullptr;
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
    QString m_dir1Path;
};

// A pair of arrows that steps the number in its text box within a range; the box keeps
// whatever is typed into it.
class FrmlistSpin : public QWidget
{
    Q_OBJECT
public:
    FrmlistSpin(int minimum, int maximum, QLineEdit* buddy, QWidget* parent);
    void setMaximum(int maximum) { m_maximum = maximum; }
    int maximum() const { return m_maximum; }
    void stepBy(int steps);
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

private:
    int m_minimum;
    int m_maximum;
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace halvista
