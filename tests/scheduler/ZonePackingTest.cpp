// Packing a row's zones into the state the controller is sent.
#include "scheduler/ZonePacking.h"

#include "services/StateImage.h"

#include <gtest/gtest.h>

using namespace halvista;

TEST(ZonePacking, WorkedExampleGivesTheFrameBytes)
{
    TargetMask mask;
    mask.setTerminal(0, true);
    mask.setTerminal(9, true);
    mask.setDevice(5, true);
    mask.setSource(TargetMask::Source::Cd);
    StateBytes image = AllOffImage();
    FenLi(mask, image);
    // A zone that is on is a cleared bit: terminal 0 makes FE, terminal 9 is bit 1 of the next
    // byte (FD), device 5 makes DF, and Cd clears two bits of the last byte.
    QByteArray expected;
    expected.append(char(0x89)).append(char(0xFE)).append(char(0xFD));
    expected.append(QByteArray(30, char(0xFF)));
    expected.append(char(0xDF)).append(char(0xFF)).append(char(0xF3));
    EXPECT_EQ(StateFrame(image), expected);
}
