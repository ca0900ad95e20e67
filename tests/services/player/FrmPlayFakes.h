#pragma once

#include "services/Clock.h"

#include "FakePlayerAudio.h"
#include "TestClock.h"
#include "services/PlayerZero.h"
#include "services/player/FrmPlayLink.h"
#include "services/player/FrmPlayShared.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace halvista::test {

// The link: keeps the state image and records every frame with the clock's time.
class FakePlayerLink final : public FrmPlayLink
{
public:
    struct Frame
    {
        QDateTime at;
        std::array<std::uint8_t, 35> image;
    };

    explicit FakePlayerLink(const TestClock& clock) : m_clock(clock) { image.fill(0xFF); }

    std::uint8_t ImageByte(int k) const override { return image.at(static_cast<std::size_t>(k)); }
    void SetImageByte(int k, std::uint8_t v) override { image.at(static_cast<std::size_t>(k)) = v; }
    void SendImage() override { frames.push_back({m_clock.now(), image}); }

    std::array<std::uint8_t, 35> image{};
    std::vector<Frame> frames;

private:
    const TestClock& m_clock;
};

// The lists on player 0 as the console enrols them (PlayFrom 0, 2 and 3); each records its hand-backs.
struct FakePlayerDrivers
{
    FakePlayerDrivers()
    {
        for (const std::int16_t playFrom : {0, 2, 3})
            lists.enrol(playFrom, nullptr, [this, playFrom] { resumed.push_back(playFrom); });
    }
    operator PlayerZero&() { return lists; }

    PlayerZero lists;
    std::vector<std::int16_t> resumed;
};

// Backing variables for the shared values, at the start values of a fresh console.
struct SharedBacking
{
    std::int16_t playFrom = 1;
    std::int16_t schedIndex = 0;
    std::int16_t queueIndex = 0;
    bool insertOn = false;
    float insertStart = 0;
    std::int32_t playLimit = 0;

    FrmPlayShared View() { return {&playFrom, &schedIndex, &queueIndex, &insertOn, &insertStart, &playLimit}; }
};

} // namespace halvista::test
