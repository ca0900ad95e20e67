#pragma once

#include "FakePlayerAudio.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompts.h"

#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"

#include <QMap>
#include <QStringList>

namespace halvista::test {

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
