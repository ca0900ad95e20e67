#pragma once

#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"
#include "programmes/EditorPlayer.h"
#include "programmes/EditorPrompts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvista::test {

// A program folder with data/, set as AppDir.
class EditorFolder
{
public:
    EditorFolder()
    {
        EXPECT_TRUE(m_dir.isValid());
        EXPECT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("data"))));
        SetAppDir(m_dir.path());
    }

    QString data(const QString& name) const { return m_dir.filePath(QStringLiteral("data/") + name); }

    void put(const QString& name, const QString& text) const
    {
        QFile file(data(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GbkCodec::encode(text));
    }

    QByteArray take(const QString& name) const
    {
        QFile file(data(name));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }

private:
    QTemporaryDir m_dir;
};

// Message boxes and the input dialog, answered from a script and recorded.
class FakePrompts final : public EditorPrompts
{
public:
    struct Message
    {
        QString text;
        QString title;
        Icon icon;
    };

    void message(const QString& text, const QString& title, Icon icon) override { messages.append({text, title, icon}); }
    bool confirm(const QString& text) override
    {
        questions.append(text);
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    QString inputText(const QString& prompt) override
    {
        inputPrompts.append(prompt);
        return inputs.isEmpty() ? QString() : inputs.takeFirst();
    }

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    QStringList texts() const
    {
        QStringList all;
        for (const Message& m : messages)
            all.append(m.text);
        return all;
    }

    QList<Message> messages;
    QStringList questions;
    QList<bool> answers;
    QStringList inputs;
    QStringList inputPrompts;
};

// Player 0 and the player window: every call recorded, lengths in seconds from a table.
class FakePlayer final : public EditorPlayer
{
public:
    void takePlayer0() override { calls.append(QStringLiteral("take")); }
    std::int32_t measureSeconds(const QString& path) override
    {
        calls.append(QStringLiteral("measure ") + path);
        return durations.value(path, 0);
    }
    void showPlayerWindow() override { calls.append(QStringLiteral("show")); }
    void hidePlayerWindow() override { calls.append(QStringLiteral("hide")); }
    void setPlayFrom(std::int16_t who) override { calls.append(QStringLiteral("PlayFrom %1").arg(who)); }
    void toPlay(const PlayItem& item) override
    {
        calls.append(QStringLiteral("ToPlay ") + QStringList{item.mfilename, item.mode, item.quan, item.t, item.vv}.join(u','));
    }
    void stopPlayer0() override { calls.append(QStringLiteral("stop")); }
    void setPlayerName(const QString& name) override { calls.append(QStringLiteral("name ") + name); }

    QHash<QString, std::int32_t> durations;
    QStringList calls;
};

} // namespace halvista::test
