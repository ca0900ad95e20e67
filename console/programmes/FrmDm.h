#pragma once

#include "programmes/FrmDmLogic.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvista {

// The default-song dialog "选择默认歌曲": a thin face over FrmDmLogic. No window opens it.
class FrmDm : public QDialog
{
    Q_OBJECT
public:
    // The console's dialog: player 0 as wired, the shared DefaultSong.
    FrmDm();
    FrmDm(PlayerPort& player, PromptsPort& prompts, QString& defaultSong, QWidget* parent = nullptr);

    // The open-file dialog (CommonDialog1): the chosen path, nullopt after a cancel.
    std::function<std::optional<QString>(QWidget* parent)> chooseFile;

    FrmDmLogic& logic() { return m_logic; }

    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void showTexts();

    FrmDmLogic m_logic;
};

} // namespace halvista
