#pragma once

#include "services/PlayerPort.h"
#include "services/PromptsPort.h"

#include <QString>
#include <optional>

class QWidget;

namespace halvista {

// The default-song dialog without its widgets: a chosen file is measured on player 0 and
// shown with its length; confirming stores the path box in its file (DefaultSongFile) and in the
// shared DefaultSong, which the programme editors put into a new or empty track.
class FrmDmLogic
{
public:
    FrmDmLogic(PlayerPort& player, PromptsPort& prompts, QString& defaultSong);
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    // The file dialog's answer; nullopt after a cancel, which changes nothing.
    void Command1_Click(const std::optional<QString>& chosen);
    void Text1_Change(const QString& text) { m_text1 = text; }
    // Returns true when the dialog unloads.
    bool Command2_Click();

    const QString& Text1() const { return m_text1; }
    const QString& Text2() const { return m_text2; }

private:
    PlayerPort& m_player;
    PromptsPort& m_prompts;
    QString& m_defaultSong;
    QString m_text1;
    QString m_text2;
    QWidget* m_dialogParent = nullptr;
};

} // namespace halvista
