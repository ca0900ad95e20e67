// The real file dialog, as the operator meets it in the console's locale.
#include "services/DialogFileChooser.h"
#include "services/QtTranslation.h"

#include "QtPrinters.h"
#include "WaitFor.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// What the open dialog showed: each row's columns by name, and the filters offered.
struct Shown
{
    QMap<QString, QStringList> rows;
    QStringList filters;
};

// Opens the dialog on the folder with the filter, reads it once its rows are there, and
// cancels it with Escape.
std::optional<QString> OpenAndRead(const QString& folder, const QString& filter, int expectedRows, Shown& shown)
{
    bool read = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || read)
            return;
        read = true;
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        EXPECT_TRUE(tree && types);
        if (tree && types) {
            const QAbstractItemModel* model = tree->model();
            // The folder is read on a thread of the model's; sizes, types and dates follow it.
            EXPECT_TRUE(WaitFor([&] {
                const QModelIndex root = tree->rootIndex();
                if (model->rowCount(root) != expectedRows)
                    return false;
                for (int r = 0; r < expectedRows; ++r)
                    if (model->index(r, 3, root).data().toString().isEmpty())
                        return false;
                return true;
            }));
            const QModelIndex root = tree->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r) {
                QStringList columns;
                for (int c = 0; c < model->columnCount(root); ++c)
                    columns.append(model->index(r, c, root).data().toString());
                shown.rows.insert(columns.first(), columns);
            }
            for (int i = 0; i < types->count(); ++i)
                shown.filters.append(types->itemText(i));
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start();
    return DialogFileChooserPort().openFile(nullptr, filter, folder);
}

TEST(DialogFileChooserPort, ShowsDatesSizesTypesAndFiltersInChinese)
{
    LoadQtTranslation();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile track(dir.filePath(QStringLiteral("march.wav")));
    ASSERT_TRUE(track.open(QIODevice::WriteOnly));
    ASSERT_EQ(track.write(QByteArray(697, '\0')), 697);
    ASSERT_TRUE(track.flush());
    ASSERT_TRUE(
        track.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(19, 39, 50)), QFileDevice::FileModificationTime));
    track.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("铃声")));

    // Both forms the windows give: the name with its pattern, and a blank before the brackets.
    const struct
    {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"WAV（*.wav）(*.wav);;MP3（*.mp3）(*.mp3)", {QStringLiteral("WAV（*.wav）"), QStringLiteral("MP3（*.mp3）")}},
        {"WAV（*.wav） (*.wav);;MP3（*.mp3） (*.mp3)",
         {QStringLiteral("WAV（*.wav）"), QStringLiteral("MP3（*.mp3）")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        Shown shown;
        EXPECT_EQ(OpenAndRead(dir.path(), QString::fromUtf8(c.filter), 2, shown), std::nullopt) << "Escape cancels";
        EXPECT_EQ(shown.filters, c.shown);
        // Name, size, type, date.
        EXPECT_EQ(shown.rows.value(QStringLiteral("march.wav")),
                  (QStringList{QStringLiteral("march.wav"), QStringLiteral("697 字节"), QStringLiteral("WAV 音频"),
                               QStringLiteral("2026/12/17 19:39")}));
        EXPECT_EQ(shown.rows.value(QStringLiteral("铃声")).value(2), QStringLiteral("文件夹"));
    }
}

} // namespace
