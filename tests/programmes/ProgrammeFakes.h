#pragma once

#include "ScriptedFileChooser.h"
#include "ScriptedPrompts.h"

#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/player/PlayerWindowAudio.h"

#include <QMap>
#include <QStringList>

namespace halvista::test {

// The audio library as a length measurement sees it: files known by their length in ms.
class LengthAudio final : public PlayerWindowAudio
{
public:
    int Init(int) override { return 6; }
    int Free() override { return 0; }
    int RegistryFilter(const QString&) override { return 0; }
    QByteArray GetDeviceList() override { return {}; }
    int SelectDevice(int, int) override { return 0; }
    int SetFileName(int, const QString& path) override
    {
        m_named = path;
        return 0;
    }
    int Open(int) override
    {
        measured << m_named;
        m_open = lengths.value(m_named, 0);
        return lengths.contains(m_named) ? 0 : -103;
    }
    int Close(int) override
    {
        m_open = 0;
        return 0;
    }
    int Play(int) override { return 0; }
    int Pause(int) override { return 0; }
    int Stop(int) override { return 0; }
    int SetVolume(int, int) override { return 0; }
    int GetFileDuration(int) override { return m_open; }
    int GetPosition(int) override { return 0; }
    int SetPosition(int, int) override { return 0; }
    int GetVU(int, int) override { return 0; }

    QMap<QString, int> lengths;
    QStringList measured;

private:
    QString m_named;
    int m_open = 0;
};

// The main window as manual control reaches it.
class FakeMainWindow final : public MainWindowPort
{
public:
    void restegrid() override {}
    void setTmain(bool on) override { m_tmain = on; }
    bool tmainOn() const override { return m_tmain; }
    void setStatusPanel1(const QString& text) override { panel1 = text; }
    void setTrec(bool) override {}

    QString panel1;

private:
    bool m_tmain = false;
};

// The notices shown: "title|text", with "|!" for the exclamation icon.
inline QStringList NoticeTexts(const ScriptedPrompts& prompts)
{
    QStringList texts;
    for (const ScriptedPrompts::Notice& notice : prompts.notices)
        texts << notice.title + u'|' + notice.text
                     + (notice.icon == QMessageBox::Warning ? QStringLiteral("|!") : QString());
    return texts;
}

} // namespace halvista::test
