#include "programmes/FrmDmLogic.h"

#include "formats/AppPaths.h"
#include "formats/PlainLine.h"
#include "formats/TextChecks.h"
#include "services/ConsolePorts.h"

namespace halvista {

FrmDmLogic::FrmDmLogic(PlayerPort& player, PromptsPort& prompts, QString& defaultSong)
    : m_player(player), m_prompts(prompts), m_defaultSong(defaultSong)
{
}

QString FrmDmLogic::path()
{
    return DataPath(QStringLiteral("defaltM.dat"));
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
    const QString song = m_text1;
    // The song goes into the track paths of programme items: it must be a path they can carry.
    QString refusal = song.isEmpty() ? QString() : CheckStoredPath(song);
    PlainLine file;
    if (refusal.isEmpty())
        refusal = file.line(song);
    if (!refusal.isEmpty()) {
        m_prompts.notice(m_dialogParent, QStringLiteral("输入"), refusal, QMessageBox::NoIcon);
        return false;
    }
    const WriteResult result = file.save(path(), ConsoleFileWrites());
    if (!result.ok())
        m_prompts.notice(m_dialogParent, QStringLiteral("提示"), result.message, QMessageBox::Warning);
    m_defaultSong = song;
    return true;
}

} // namespace halvista
