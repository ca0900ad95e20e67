#include "programmes/FrmDmLogic.h"

#include "formats/AppPaths.h"
#include "formats/PlainLine.h"
#include "formats/TextChecks.h"

namespace halvista {

FrmDmLogic::FrmDmLogic(EditorPrompts& prompts, EditorPlayer& player, QString& defaultSong)
    : m_prompts(prompts), m_player(player), m_defaultSong(defaultSong)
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
        m_prompts.message(refusal, QStringLiteral("输入"), EditorPrompts::Icon::None);
        return false;
    }
    const WriteResult result = file.save(path());
    if (!result.ok())
        m_prompts.message(result.message, QStringLiteral("提示"), EditorPrompts::Icon::Exclamation);
    m_defaultSong = song;
    return true;
}

} // namespace halvista
