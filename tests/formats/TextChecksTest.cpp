// The one checker the editors share for typed volumes, play lengths and names.
#include "formats/TextChecks.h"

#include <gtest/gtest.h>

#include <optional>

using namespace halvista;

// An empty result means the text is accepted. Value alone does not decide: "050" passes, yet
// "0100" is refused although it also reads as 100. Signs, blanks, exponents and the full-width
// digit are refused too.
TEST(TextChecks, VolumesAreWholeNumbersFrom0To100)
{
    const QString refused = QStringLiteral("音量须为0到100的整数!");
    const struct
    {
        const char* text;
        bool taken;
    } cases[] = {{"0", true},   {"100", true},  {"7", true},     {"050", true},  {"101", false},
                 {"", false},   {"abc", false}, {"-1", false},   {"7.5", false}, {" 5", false},
                 {"+5", false}, {"1e2", false}, {"0100", false}, {"５", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckVolume(QString::fromUtf8(c.text)), c.taken ? QString() : refused) << c.text;
}

// The boxes are read as separate numbers and then combined, so 1.5 minutes and 0 seconds make 90.
// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The largest length taken is 32767,
// which is 546 * 60 + 7, and one second more is refused. A negative total such as -60 + 59 is
// refused, but -0.5 rounds to 0 and passes.
TEST(TextChecks, PlayLengthsReadEachBoxAsANumberAndRoundHalfToEven)
{
    const struct
    {
        const char* minutes;
        const char* seconds;
        // Holds nullopt where the pair of boxes must be refused, which differs from an accepted
        // length of 0.
        std::optional<int> secs;
    } cases[] = {{"1.5", "0", 90},
                 {"0", "2.5", 2},
                 {"0", "3.5", 4},
                 {"abc", "", 0},
                 {" 3", "05", 185},
                 {"546", "7", 32767},
                 {"546", "8", std::nullopt},
                 {"-1", "59", std::nullopt},
                 {"0", "-0.5", 0},
                 {"1e9", "0", std::nullopt},
                 // Below the smallest double is a number still (0); a word that is none reads as 0.
                 {"1e-400", "5", 5},
                 {"info", "5", std::nullopt},
                 {"in", "5", 5}};
    for (const auto& c : cases) {
        const auto secs = PlayLengthSeconds(QString::fromUtf8(c.minutes), QString::fromUtf8(c.seconds));
        EXPECT_EQ(secs ? std::optional<int>(*secs) : std::nullopt, c.secs) << c.minutes << " min " << c.seconds << " s";
    }
    // Past every integer, past every double, or no finite number, in either box.
    const QString digits143 = QStringLiteral("1") + QString(142, u'0');
    // The 143-digit text still fits a double, so it checks the integer limit, while 1e400 fits
    // neither. Each text goes into both boxes in turn, with a plain 0 in the other.
    for (const QString& huge :
         {digits143, QStringLiteral("1e19"), QStringLiteral("-1e19"), QStringLiteral("1e400"), QStringLiteral("-1e400"),
          QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral(" -Infinity")}) {
        EXPECT_EQ(PlayLengthSeconds(huge, u"0"), std::nullopt) << huge.size();
        EXPECT_EQ(PlayLengthSeconds(u"0", huge), std::nullopt) << huge.size();
    }
}

TEST(TextChecks, ProgrammeAndTableNames)
{
    const QString programme = QStringLiteral("节目名称中不能有,{}<>等字符!");
    for (const char* name : {"晨,会", "{x}", "a<b", "a>b"})
        EXPECT_EQ(CheckProgrammeName(QString::fromUtf8(name)), programme) << name;
    EXPECT_EQ(CheckProgrammeName(QStringLiteral("升旗仪式")), QString());
    // Only a non-empty answer is required here, because "=" is not among the characters the
    // message above lists.
    EXPECT_FALSE(CheckProgrammeName(QStringLiteral("a=b")).isEmpty()) << "a section name holds no \"=\"";

    // Unlike the programme check, this one also refuses an empty name and a dot. A leading blank
    // gets a message of its own, and a blank between words is allowed.
    const QString table = QStringLiteral("作息表名不能为空及\\/:*?<>|,.等字符!");
    for (const char* name : {"", "A.B", "A,B", "a/b", "a\\b", "a:b", "a*b", "a?b", "a<b", "a>b", "a|b", "a\"b"})
        EXPECT_EQ(CheckTableName(QString::fromUtf8(name)), table) << name;
    EXPECT_EQ(CheckTableName(QStringLiteral(" 期末")), QStringLiteral("作息表名前后不能有空格!"));
    EXPECT_EQ(CheckTableName(QStringLiteral("期末 考试")), QString());
}
