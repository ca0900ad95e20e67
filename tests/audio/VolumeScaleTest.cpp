/*
 * Checks the volume and pan conversions and the debug switch against fixed inputs and expected
 * results. The conversion tests need no set-up, while the settings test writes a small INI file to
 * the temp folder for each case, reads the switch back and deletes the file at the end.
 */
#include "player/VolumeScale.h"
#include "player/LibrarySettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace ambrel;

TEST(VolumeScale, AttenuationCurve)
{
    // Attenuation is in hundredths of a decibel. Volumes outside 0 to 100 clamp, so 150 gives 0
    // and -5 gives -10000.
    const std::pair<int, int> cases[] = {{0, -10000}, {1, -4989},  {2, -4242}, {5, -3250},  {10, -2499},
                                         {20, -1747}, {25, -1505}, {50, -752}, {75, -312},  {90, -114},
                                         {99, -11},   {100, 0},    {150, 0},   {-5, -10000}};
    for (const auto& [volume, attenuation] : cases)
        EXPECT_EQ(VolumeToAttenuation(volume), attenuation) << "volume " << volume;
    EXPECT_DOUBLE_EQ(AttenuationToGain(0), 1.0);
    // -752 is -7.52 dB, and 10^(-7.52/20) is about 0.42073.
    EXPECT_NEAR(AttenuationToGain(-752), 0.42073, 1e-4);
}

TEST(VolumeScale, PanToBalance)
{
    EXPECT_EQ(PanToBalance(0), -10000);
    EXPECT_EQ(PanToBalance(1), 10000);
    EXPECT_EQ(PanToBalance(2), 0);
    EXPECT_FALSE(PanToBalance(7).has_value());
    EXPECT_DOUBLE_EQ(BalanceToPanorama(-10000), -1.0);
    EXPECT_DOUBLE_EQ(BalanceToPanorama(10000), 1.0);
}

TEST(LibrarySettings, DebugSwitchNumberRules)
{
    const std::string path = testing::TempDir() + "ambrel-settings.ini";
    // Names match in either case and hex counts, but text, an empty value or a key outside
    // [common] reads as off.
    const std::pair<const char*, bool> cases[] = {
        {"[common]\r\nDebug=1\r\n", true}, {"[Common]\ndebug = 0x10\n", true}, {"[common]\nDebug=-3\n", true},
        {"[common]\nDebug=0\n", false},    {"[common]\nDebug=0x0\n", false},   {"[common]\nDebug=yes\n", false},
        {"[common]\nDebug=\n", false},     {"[common]\nOther=1\n", false},     {"[other]\nDebug=1\n", false},
        {"Debug=1\n[common]\n", false},
    };
    for (const auto& [text, expected] : cases) {
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(LibrarySettings::ReadDebugFlag(path), expected) << text;
    }
    std::remove(path.c_str());
    // With the file gone the switch must read as off.
    EXPECT_FALSE(LibrarySettings::ReadDebugFlag(path));
    EXPECT_EQ(LibrarySettings::SettingsPathFor("/opt/x/libambrel.so"), "/opt/x/libambrel.ini");
}
