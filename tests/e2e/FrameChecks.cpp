/*
 * Checks recorded frames against an expected list by count, bytes and time; the overload taking a
 * start time first filters the rig's frames, then hands them to the one that compares.
 */
#include "FrameChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace halvista::e2e {

ExpectedFrame At(const QString& what, const QByteArray& bytes, double s)
{
    // With s = 10 the frame may come from 9.95 to 11.2 seconds after the base.
    return {what, bytes, s - 0.05, s + kTickSlack};
}

void ExpectFrames(const OnAirRig& rig, const std::vector<SeenFrame>& seen, const std::vector<ExpectedFrame>& expected)
{
    const QString all = rig.describeFrames();
    // A count mismatch returns here, as the loop indexes both lists together; the caller still
    // runs on.
    ASSERT_EQ(seen.size(), expected.size()) << "frames seen:\n" << qPrintable(all);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExpectedFrame& e = expected[i];
        const double at = (seen[i].monoMs - rig.monoAt(0)) / 1000.0;
        EXPECT_EQ(seen[i].bytes.toHex(' ').toStdString(), e.bytes.toHex(' ').toStdString())
            << qPrintable(e.what) << "\n"
            << qPrintable(all);
        EXPECT_GE(at, e.from) << qPrintable(e.what) << " came early\n" << qPrintable(all);
        EXPECT_LE(at, e.to) << qPrintable(e.what) << " came late\n" << qPrintable(all);
    }
}

void ExpectFrames(const OnAirRig& rig, double fromMono, const std::vector<ExpectedFrame>& expected)
{
    std::vector<SeenFrame> seen;
    for (const SeenFrame& f : rig.frames())
        if (f.monoMs >= fromMono)
            seen.push_back(f);
    ExpectFrames(rig, seen, expected);
}

bool InCi()
{
    const char* ci = std::getenv("CI");
    // The match is exact: unset, "1" or "TRUE" gives false.
    return ci && std::strcmp(ci, "true") == 0;
}

} // namespace halvista::e2e
