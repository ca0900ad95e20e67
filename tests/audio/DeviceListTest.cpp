// The device list at its limits, through the library: no device at all, and a list longer
// than the caller's buffer. Which one is chosen by the test's name so each runs in its own process.
#include "AmbrelLibrary.h"
#include "TestAudio.h"
#include "TestDevices.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ambrel::test;

TEST(DeviceList, NoDeviceGivesAnEmptyListAndNoOpen)
{
    TestDevices::Install({});
    auto& l = AmbrelLibrary::Get();
    ASSERT_EQ(l.AE_Init(16), 6);
    char buffer[DeviceListBytes];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(l.AE_GetDeviceList(buffer), -1);
    EXPECT_STREQ(buffer, "");
    EXPECT_STREQ(l.AE_GetDeviceListVB(), "");
    EXPECT_EQ(l.AE_SelectDevice(0, 0), -1);
    TestAudio::Tone tone;
    tone.frames = 4410;
    const std::string file = TestAudio::Wav("nodevice.wav", tone);
    l.AE_SetFileName(0, file.c_str());
    EXPECT_EQ(l.AE_Open(0), -101);
    EXPECT_EQ(l.AE_GetStates(0), 0);
    l.AE_Free();
}

TEST(DeviceList, ALongListIsCutAfterItsLastWholeLine)
{
    // Device lines of 1406 bytes: the default line and two devices fit in 4096, the third does not.
    const std::string name1(1400, 'a');
    const std::string name2(1400, 'b');
    const std::string name3(1400, 'c');
    TestDevices::Install({name1, name2, name3}, 0);
    auto& l = AmbrelLibrary::Get();
    ASSERT_EQ(l.AE_Init(1), 1);
    char buffer[DeviceListBytes + 64];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(l.AE_GetDeviceList(buffer), 3) << "the result still counts every device";
    const std::string expected = "(1) 系统默认输出\r\n(2) " + name1 + "\r\n(3) " + name2 + "\r\n";
    EXPECT_EQ(std::string(buffer), expected);
    for (std::size_t i = DeviceListBytes; i < sizeof buffer; ++i)
        ASSERT_EQ(buffer[i], 'x') << "written past the buffer at " << i;
    // The other getter has no buffer to respect: it gives the whole text.
    EXPECT_EQ(std::strlen(l.AE_GetDeviceListVB()), expected.size() + 6 + name3.size());
    l.AE_Free();
}
