#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <bitset>
#include <cstdint>

namespace halvista {

// The controller's state: active-low outputs, a 0 bit switches its output on. Bytes 0-31 are the
// terminals, 32-33 the external devices, 34 the source byte.
inline constexpr int kStateImageSize = 35;
inline constexpr int kSourceByteIndex = 34;
using StateBytes = std::array<std::uint8_t, kStateImageSize>;

// The zone image: which terminals, external devices and sources are switched on. A row holds one
// as its zone string, one "0" or "1" per target, "1" switched on:
//   characters 1 … 256    zone terminals 0 … 255
//   characters 257 … 272  external devices 0 … 15
//   characters 273 … 275  source: "100" radio tuner, "010" cassette deck, "001" CD, "000" none
// The text is kept as read (older files may hold a 276th character, a blank), so a row is written
// back byte for byte; every character but "1", or a missing one, is off.
class TargetMask
{
public:
    static constexpr int kLength = 275;
    static constexpr int kTerminals = 256;
    static constexpr int kDevices = 16;
    static constexpr int kSources = 3; // radio tuner, cassette deck, CD
    // The scheduler's source byte keeps its four unused high bits set.
    static constexpr std::uint8_t kScheduledHighBits = 0xF0;

    enum class Source {
        None,
        Radio,
        Cassette,
        Cd
    };

    TargetMask(); // everything off
    static TargetMask fromText(QStringView text) { return TargetMask(text.toString()); }

    const QString& text() const { return m_text; }

    // A mask that every reader takes alike: 275 characters "0" or "1" (a 276th blank
    // allowed), at most one source.
    bool isValid() const;

    bool terminal(int t) const { return isOn(t); }
    void setTerminal(int t, bool on)
    {
        if (t >= 0 && t < kTerminals)
            set(t, on);
    }
    bool device(int d) const { return isOn(kTerminals + d); }
    void setDevice(int d, bool on)
    {
        if (d >= 0 && d < kDevices)
            set(kTerminals + d, on);
    }
    Source source() const;
    void setSource(Source source);
    // One source's own character (0 radio tuner, 1 cassette deck, 2 CD); a mask may hold several.
    bool sourceOn(int s) const { return s >= 0 && s < kSources && isOn(kTerminals + kDevices + s); }

    // Everything on in either mask is on; the text becomes the plain 275 characters.
    TargetMask& operator|=(const TargetMask& other);

    // The controller's active-low bytes. The source byte: the high bits given, bit 3 main power
    // (0 = on), bits 2-0 CD, cassette deck, radio tuner.
    StateBytes pack(std::uint8_t highBits = kScheduledHighBits, bool mainPower = true) const;

    friend bool operator==(const TargetMask&, const TargetMask&) = default;

private:
    explicit TargetMask(QString text);
    bool isOn(int index) const { return index >= 0 && index < kLength && m_on.test(std::size_t(index)); }
    void set(int index, bool on);

    QString m_text;
    std::bitset<kLength> m_on;
};

} // namespace halvista
