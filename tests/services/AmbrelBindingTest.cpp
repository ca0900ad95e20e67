// Binding the audio library by name, against the stand-in library in a temporary program folder.
#include "services/AmbrelBinding.h"
#include "formats/AppPaths.h"
#include "services/SharedState.h"

#include "ProgramFolder.h"
#include "ScriptedPrompts.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>

namespace halvista {
namespace {

std::uint32_t g_testTick = 0;
std::uint32_t TestTick()
{
    return g_testTick;
}

class AmbrelBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The binding is one object for the whole process, so a library bound by an earlier test
        // would otherwise still be in use here. The folder is set before any AE_ call, because the
        // first call does the binding.
        AmbrelBinding::instance().unload();
        SetAppDir(m_folder.path());
    }
    void TearDown() override
    {
        // This has to come before unload(): setStandInTick finds the library through loadedPath().
        setStandInTick(nullptr);
        AmbrelBinding::instance().unload();
    }

    // Hands the stand-in the test's tick, through its test-only export.
    void setStandInTick(std::uint32_t (*source)())
    {
        const QByteArray path = QFile::encodeName(AmbrelBinding::instance().loadedPath());
        // Nothing is bound when a test made its calls only in a death-test child, and TearDown
        // still comes through here.
        if (path.isEmpty())
            return;
        // RTLD_NOLOAD yields a handle only if the library is already loaded, so the tick reaches
        // the very copy the binding uses and never a fresh one. The handle adds a reference, which
        // dlclose below gives back without unloading the bound library.
        void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr);
        auto set = reinterpret_cast<void (*)(std::uint32_t(*)())>(dlsym(handle, "AmbrelStandIn_SetTickSource"));
        ASSERT_NE(set, nullptr);
        set(source);
        dlclose(handle);
    }

    test::ProgramFolder m_folder;
};

TEST_F(AmbrelBindingTest, BindsTheProgramFoldersCopyAtTheFirstCall)
{
    ASSERT_TRUE(m_folder.installStandIn());
    EXPECT_TRUE(AmbrelBinding::instance().loadedPath().isEmpty()) << "nothing is bound before a call";

    EXPECT_EQ(AE_Init(16), 6);
    EXPECT_EQ(AmbrelBinding::instance().loadedPath(), m_folder.path() + "/libambrel.so");
    EXPECT_EQ(AE_Open(9), -1) << "a bad player index comes back as the library gives it";
    // A logged call is its name, its arguments and =result, parted by tabs. The full log lines
    // also begin with the tick, which calls() leaves out.
    EXPECT_EQ(m_folder.calls("AE_Init"), QStringList{"AE_Init\t16\t=6"});
    EXPECT_EQ(m_folder.calls("AE_Open"), QStringList{"AE_Open\t9\t=-1"});
}

TEST_F(AmbrelBindingTest, TextsCrossAsUtf8BothWays)
{
    ASSERT_TRUE(m_folder.installStandIn());
    m_folder.writeScript("device 系统默认输出\ndevice 声卡 二\n");
    AE_Init(16);
    EXPECT_EQ(AE_SetFileName(0, "/音乐/早操.mp3"), 0);
    EXPECT_EQ(AE_RegistryFilter(m_folder.path() + "/ax"), 0);

    // The buffer is filled with x, so the text compares equal only if the library writes the
    // closing zero itself.
    std::vector<char> buffer(DeviceListBytes, 'x');
    EXPECT_EQ(AE_GetDeviceList(buffer.data()), 1);
    EXPECT_EQ(QString::fromUtf8(buffer.data()), "(1) 系统默认输出\r\n(2) 声卡 二\r\n");
    EXPECT_EQ(AE_GetDeviceListVB(), "(1) 系统默认输出\r\n(2) 声卡 二\r\n");
    EXPECT_EQ(m_folder.calls("AE_SetFileName"), QStringList{"AE_SetFileName\t0\t\"/音乐/早操.mp3\"\t=0"});
    EXPECT_EQ(m_folder.calls("AE_RegistryFilter"),
              QStringList{"AE_RegistryFilter\t\"" + m_folder.path() + "/ax\"\t=0"});
}

// The stand-in's own promises, which the console's timing tests build on.
TEST_F(AmbrelBindingTest, StandInPlaysByTheTestsClockAndLogsItsTime)
{
    ASSERT_TRUE(m_folder.installStandIn());
    // A file line gives a name and its duration in milliseconds; a further number is the code
    // AE_Open returns for it. A name that is not listed opens with -103.
    m_folder.writeScript("file /a.mp3 5000\nfile /bad.mp3 0 -6\n");
    AE_Init(16);
    setStandInTick(&TestTick);

    g_testTick = 1000;
    AE_SetFileName(0, "/a.mp3");
    EXPECT_EQ(AE_Open(0), 0);
    EXPECT_EQ(AE_GetFileDuration(0), 5000);
    AE_Play(0);
    g_testTick = 3500;
    // Played at 1000 and read at 3500, so the position is 2500.
    EXPECT_EQ(AE_GetPosition(0), 2500);
    EXPECT_EQ(AE_GetStates(0), 2);
    AE_Stop(0);
    g_testTick = 4000;
    EXPECT_EQ(AE_GetPosition(0), 2500) << "stop keeps the position";
    AE_Play(0);
    // From the second play at 4000 to 9000 is 5000 ms, the whole duration, so the end is reached
    // whether play resumes at 2500 or starts over. The state goes from 2 while playing to 5 at the
    // end.
    g_testTick = 9000;
    EXPECT_EQ(AE_GetStates(0), 5);
    EXPECT_EQ(AE_GetPosition(0), 5000) << "at the end the position reads the duration";

    AE_SetFileName(1, "/missing.mp3");
    EXPECT_EQ(AE_Open(1), -103);
    AE_SetFileName(1, "/bad.mp3");
    EXPECT_EQ(AE_Open(1), -6);

    const QStringList log = m_folder.logLines();
    EXPECT_TRUE(log.contains("1000\tAE_Play\t0\t=0"));
    EXPECT_TRUE(log.contains("3500\tAE_GetPosition\t0\t=2500"));
}

TEST_F(AmbrelBindingTest, StandInTakesItsTimeFromAClockFileWhenScriptedSo)
{
    // The form for whole-program runs, where the test cannot hand over a tick function.
    ASSERT_TRUE(m_folder.installStandIn());
    const QString clockFile = m_folder.path() + "/clock";
    // The * stands for every file name, so the file opened below needs no line of its own.
    m_folder.writeScript("file * 10000\nclock " + clockFile + "\n");
    m_folder.writeFile("clock", "500");
    AE_Init(16);
    AE_SetFileName(2, "/任意.wav");
    AE_Open(2);
    AE_Play(2);
    m_folder.writeFile("clock", "2750");
    EXPECT_EQ(AE_GetPosition(2), 2250);
    EXPECT_TRUE(m_folder.logLines().contains("2750\tAE_GetPosition\t2\t=2250"));
}

// The failure path ends the process, so it runs in a child; the child checks the notice as
// it shows, fails differently if it said something else, and reports it on stderr, where the
// death test looks for it.
void CallWithNoticeChecked(const QString& expectedInNotice, const std::function<void()>& call)
{
    test::ScriptedPrompts prompts;
    prompts.onNotice = [expectedInNotice](const test::ScriptedPrompts::Notice& notice) {
        // _Exit ends the child at once with 9, so a wrong text, title or icon shows up as the
        // wrong exit status.
        if (!notice.text.contains(expectedInNotice) || notice.title != "提示" || notice.icon != QMessageBox::Warning)
            std::_Exit(9);
        std::fprintf(stderr, "notice shown: %s\n", qPrintable(notice.text));
    };
    // If the call comes back instead of ending the process, the child does not exit with the
    // expected status and the death test fails.
    call();
}

TEST_F(AmbrelBindingTest, MissingLibraryEndsWithAMessageAndAnExitStatus)
{
    // The threadsafe style starts the test program anew for the child and runs this test from its
    // beginning there, so the set-up above the EXPECT_EXIT happens in the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CallWithNoticeChecked("libambrel.so", [] { AE_Init(16); }),
                ::testing::ExitedWithCode(AmbrelBinding::kBindFailedExit), "notice shown: .*libambrel.so");
}

TEST_F(AmbrelBindingTest, MissingFunctionEndsWithAMessageNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(m_folder.installStandIn(/*partial=*/true));
    EXPECT_EXIT(CallWithNoticeChecked("AE_FadePlay",
                                      [] {
                                          AE_Init(16);
                                          AE_FadePlay(0, 0, 100, 1000, 0);
                                      }),
                ::testing::ExitedWithCode(AmbrelBinding::kBindFailedExit), "notice shown: .*AE_FadePlay");
}

TEST_F(AmbrelBindingTest, AnUnloadableCopyInTheProgramFolderIsReportedNotSkipped)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The file exists but is no shared object. Falling back to a copy found elsewhere would let
    // AE_Init return, and the expected exit would not come.
    m_folder.writeFile("libambrel.so", "garbage");
    EXPECT_EXIT(CallWithNoticeChecked("libambrel.so", [] { AE_Init(16); }),
                ::testing::ExitedWithCode(AmbrelBinding::kBindFailedExit), "notice shown: .*libambrel.so");
}

} // namespace
} // namespace halvista
