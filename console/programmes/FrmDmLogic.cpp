/*
 * Holds the default-song dialog's state without widgets. Command1_Click and Text1_Change fill
 * m_text1; Command2_Click checks that path, writes it to the song file and then sets the shared
 * m_defaultSong.
 */
#include "programmes/FrmDmLogic.h"

#include "formats/DefaultSongFile.h"
#include "formats/TextChecks.h"
#include "services/ConsolePorts.h"

namespace halvista {

FrmDmLogic::FrmDmLogic(PlayerPort& player, PromptsPort& prompts, QString& defaultSong)
    : m_player(player), m_prompts(prompts), m_defaultSong(defaultSong)
{
}

void FrmDmLogic::Command1_Click(const std::optional<QString>& chosen)
{
    if (!chosen)
        return;
    m_text1 = *chosen;
    m_text2 = QString::number(m_player.measureSeconds(*chosen));
}

bool FrmDmLogic::Command2_Click()
{
    // An empty box skips the path check and goes to the writer as it is.
    const QString song = m_text1;
    // The song goes into the track paths of programme items: it must be a path they can carry.
    const QString refusal = song.isEmpty() ? QString() : CheckStoredPath(song);
    const WriteResult result =
        refusal.isEmpty() ? DefaultSongFile::write(song, ConsoleFileWrites()) : WriteResult::refused(refusal);
    if (result.kind == WriteResult::Kind::Refused) {
        m_prompts.notice(m_dialogParent, QStringLiteral("输入"), result.message, QMessageBox::NoIcon);
        return false;
    }
    // A write that fails without being refused just warns: the song still holds in memory and the
    // dialog unloads.
    if (!result.ok())
        m_prompts.notice(m_dialogParent, QStringLiteral("提示"), result.message, QMessageBox::Warning);
    m_defaultSong = song;
    return true;
}

} // namespace halvista
