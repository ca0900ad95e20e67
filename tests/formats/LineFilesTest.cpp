/*
 * Pins two line formats from both sides: writers collect items or lines and save them as GBK with
 * CR LF, and a FieldRead opened in the matching LineForm hands them back one at a time. Expected
 * bytes are spelled out, so a mistake shared by writer and reader still shows. A refusal happens
 * while text is added and carries over to the save as Refused, while a disk failure gives Failed.
 * A read that fails leaves its target as it was.
 */
#include "FailingFileWrites.h"
#include "formats/FieldRead.h"
#include "formats/PlainLine.h"
#include "formats/QuotedLine.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

using test::Gbk;
using test::TempFolder;

// Collects items until a read fails, then checks that the end of the bytes was the cause. The
// check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
QStringList ReadAllItems(LineForm form, const QByteArray& bytes)
{
    FieldRead reader(form);
    reader.openBytes(bytes);
    QStringList items;
    QString item;
    while (reader.read(item))
        items.append(item);
    EXPECT_EQ(reader.error(), FieldRead::Error::EndOfFile);
    return items;
}

TEST(QuotedLine, WritesItemsAndReadsThemBack)
{
    TempFolder dir;
    QuotedLine file;
    // An empty result means the text was accepted; a refusal returns a message. The flag true ends
    // the line after the item, otherwise a comma follows.
    EXPECT_TRUE(file.text(QStringLiteral("广播, 系统 "), false).isEmpty());
    EXPECT_TRUE(file.text(QString()).isEmpty());
    file.text(QStringLiteral("caption"), true);
    file.integer(1);
    file.integer(30);
    file.integer(-60, true);
    ASSERT_TRUE(file.save(dir.path(QStringLiteral("x.dat"))).ok());

    // Texts are quoted even when empty, integers are bare, and the blank before the closing quote
    // is kept.
    const QByteArray expected = "\"" + Gbk("广播, 系统 ") + "\",\"\",\"caption\"\r\n1,30,-60\r\n";
    EXPECT_EQ(dir.take(QStringLiteral("x.dat")), expected);

    FieldRead reader(LineForm::Quoted);
    ASSERT_TRUE(reader.open(dir.path(QStringLiteral("x.dat"))));
    QString a, b, c;
    std::int32_t one = 0, thirty = 0;
    std::int16_t minusSixty = 0;
    // The && chain keeps the reads in file order and stops at the first failure. The reader passes
    // from the first line to the second by itself.
    EXPECT_TRUE(reader.read(a) && reader.read(b) && reader.read(c));
    EXPECT_TRUE(reader.read(one) && reader.read(thirty) && reader.read(minusSixty));
    EXPECT_EQ(a, QStringLiteral("广播, 系统 "));
    EXPECT_EQ(b, QString());
    EXPECT_EQ(c, QStringLiteral("caption"));
    EXPECT_EQ(one, 1);
    EXPECT_EQ(thirty, 30);
    EXPECT_EQ(minusSixty, -60);

    // Past the end: an error, and the target keeps its value.
    std::int32_t keep = 42;
    EXPECT_FALSE(reader.read(keep));
    EXPECT_EQ(reader.error(), FieldRead::Error::EndOfFile);
    EXPECT_EQ(keep, 42);
}

TEST(QuotedLine, RefusesTextItCannotCarryAndThenWritesNothing)
{
    // A quote would end the item early, a line break would end its line, and the emoji has no GBK
    // code. One such character is enough, although 铃 itself can be encoded.
    for (const QString& text : {QStringLiteral("say \"hi\""), QStringLiteral("two\r\nlines"), QStringLiteral("铃😀")}) {
        SCOPED_TRACE(text.toStdString());
        TempFolder dir;
        QuotedLine file;
        file.integer(3);
        EXPECT_FALSE(file.text(text, true).isEmpty());
        // The refusal sticks to the whole file: the integer 3 was accepted earlier, yet no partial
        // file appears.
        const WriteResult result = file.save(dir.path(QStringLiteral("x.dat")));
        EXPECT_EQ(result.kind, WriteResult::Kind::Refused);
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_FALSE(dir.exists(QStringLiteral("x.dat")));
    }
}

TEST(FieldRead, QuotedItemsFollowTheReadingRules)
{
    const struct
    {
        const char* bytes;
        QStringList items;
    } cases[] = {
        {"  abc  ,  \"x, y\" junk,12 \r\n", {"abc", "x, y", "12"}},
        {"\r\n\"\"\r\n", {"", ""}},                           // an empty line is one empty item
        {"1,2,\r\n3", {"1", "2", "", "3"}},                   // a trailing comma leaves an empty item
        {"\"open quote\r\nnext\r\n", {"open quote", "next"}}, // a quote left open ends with its line
        {"a\nb\n", {"a", "b"}},                               // bare LF line ends from hand edits
        {"", {}},
    };
    // In the first row the bare items lose their outer blanks, the comma inside the quotes stays,
    // and "junk" between the closing quote and the next comma is dropped. No bytes at all give no
    // items, unlike an empty line.
    for (const auto& c : cases)
        EXPECT_EQ(ReadAllItems(LineForm::Quoted, c.bytes), c.items) << c.bytes;
}

TEST(FieldRead, IntegerTargetsCheckTheirRange)
{
    FieldRead reader(LineForm::Quoted);
    // A refused item is still consumed, or every later value would be read out of step. Text
    // without a number reads as 0, and halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    reader.openBytes("32767,32768,-32768,-32769,abc,2.5,3.5,2147483648\r\n");
    const struct
    {
        bool ok;
        std::int16_t value;
    } expected[] = {{true, 32767}, {false, 7}, {true, -32768}, {false, 7}, {true, 0}, {true, 2}, {true, 4}};
    for (const auto& e : expected) {
        // Starting from 7 each time shows that a refused read left the target alone. The error
        // also has to return to None on the next good read.
        std::int16_t value = 7;
        EXPECT_EQ(reader.read(value), e.ok);
        EXPECT_EQ(value, e.value);
        EXPECT_EQ(reader.error(), e.ok ? FieldRead::Error::None : FieldRead::Error::OutOfRange);
    }
    // The eighth item is one past the 32-bit maximum, so the wider target refuses it too.
    std::int32_t wide = 7;
    EXPECT_FALSE(reader.read(wide));
    EXPECT_EQ(wide, 7);
}

TEST(PlainLine, LinesReadBackExactlyAndStayInStep)
{
    TempFolder dir;
    const QStringList lines = {QStringLiteral("a,\"b\", c"), QStringLiteral("  padded  "), QString(),
                               QStringLiteral("终端 1")};
    PlainLine file;
    for (const QString& line : lines)
        EXPECT_TRUE(file.line(line).isEmpty());
    ASSERT_TRUE(file.save(dir.path(QStringLiteral("x.dat"))).ok());
    EXPECT_EQ(dir.take(QStringLiteral("x.dat")), "a,\"b\", c\r\n  padded  \r\n\r\n" + Gbk("终端 1") + "\r\n");

    FieldRead reader(LineForm::Plain);
    ASSERT_TRUE(reader.open(dir.path(QStringLiteral("x.dat"))));
    // The empty third line has to come back as an item, otherwise 终端 1 would arrive one read
    // early.
    for (const QString& line : lines) {
        QString read;
        EXPECT_TRUE(reader.read(read));
        EXPECT_EQ(read, line);
    }
    QString past = QStringLiteral("kept");
    EXPECT_FALSE(reader.read(past));
    EXPECT_EQ(past, QStringLiteral("kept"));
}

TEST(PlainLine, RefusesLineBreaksAndTextGbkCannotHold)
{
    for (const QString& text : {QStringLiteral("a\rb"), QStringLiteral("a\nb"), QStringLiteral("名😀")}) {
        PlainLine file;
        EXPECT_FALSE(file.line(text).isEmpty());
        // The folder does not exist, so Refused instead of Failed shows that the refusal is
        // reported ahead of any disk error.
        EXPECT_EQ(file.save(QStringLiteral("/nonexistent/never-written")).kind, WriteResult::Kind::Refused);
    }
}

TEST(FieldRead, MissingAndGarbledFiles)
{
    TempFolder dir;
    FieldRead reader(LineForm::Quoted);
    EXPECT_FALSE(reader.open(dir.path(QStringLiteral("none.dat"))));
    EXPECT_EQ(reader.error(), FieldRead::Error::Missing);
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(reader.read(text));
    EXPECT_EQ(text, QStringLiteral("kept"));

    // FF is no valid GBK lead byte. It must not swallow the closing quote after it, or the 2 would
    // be lost.
    dir.put(QStringLiteral("bad.dat"), "\"a\xFF\",2\r\n");
    ASSERT_TRUE(reader.open(dir.path(QStringLiteral("bad.dat"))));
    std::int32_t two = 0;
    // Undecodable bytes do not fail the read; they become U+FFFD and only sawUndecodable reports
    // them.
    EXPECT_TRUE(reader.read(text) && reader.read(two));
    EXPECT_EQ(text, QStringLiteral("a\uFFFD"));
    EXPECT_EQ(two, 2);
    EXPECT_TRUE(reader.sawUndecodable());
}

TEST(QuotedLine, AFailedSaveLeavesTheOldFile)
{
    TempFolder dir;
    dir.put(QStringLiteral("xtsz.dat"), "1,30,60\r\n");
    QuotedLine file;
    file.integer(0);
    file.integer(10);
    file.integer(5, true);
    FailingFileWrites failing(FailAt::Write);
    EXPECT_EQ(file.save(dir.path(QStringLiteral("xtsz.dat")), failing).kind, WriteResult::Kind::Failed);
    EXPECT_EQ(dir.take(QStringLiteral("xtsz.dat")), QByteArray("1,30,60\r\n"));
}

} // namespace
} // namespace halvista
