/*
 * Holds a zone mask in two forms: the text as it was read and a bitset of its "1" characters.
 * Construction from text derives the bits, set() changes both forms together, and operator|=
 * rebuilds the text from the merged bits. source() and pack() go by the bits, while isValid()
 * judges the text alone.
 */
#include "formats/TargetMask.h"

#include <algorithm>

namespace halvista {

namespace {

constexpr int kSourceStart = TargetMask::kTerminals + TargetMask::kDevices; // 0-based 272
constexpr std::uint8_t kMainPowerBit = 0x08;

} // namespace

TargetMask::TargetMask() : m_text(kLength, u'0')
{
}

TargetMask::TargetMask(QString text) : m_text(std::move(text))
{
    // A short text leaves its missing targets off; characters past 275 stay in the text but get no
    // bit.
    const int n = std::min<int>(kLength, m_text.size());
    for (int i = 0; i < n; ++i)
        m_on.set(std::size_t(i), m_text[i] == u'1');
}

bool TargetMask::isValid() const
{
    if (m_text.size() != kLength && !(m_text.size() == kLength + 1 && m_text.back() == u' '))
        return false;
    for (int i = 0; i < kLength; ++i) {
        if (m_text[i] != u'0' && m_text[i] != u'1')
            return false;
    }
    // With "110" source() would report only the radio while pack() switches on both, so a second
    // source makes the mask invalid.
    return m_text.mid(kSourceStart, kSources).count(u'1') <= 1;
}

void TargetMask::set(int index, bool on)
{
    if (index < 0 || index >= kLength)
        return;
    // Without the padding a short text would have no character at index; a longer text keeps its
    // 276th.
    if (m_text.size() < kLength)
        m_text = m_text.leftJustified(kLength, u'0');
    m_text[index] = on ? u'1' : u'0';
    m_on.set(std::size_t(index), on);
}

TargetMask::Source TargetMask::source() const
{
    if (sourceOn(0))
        return Source::Radio;
    if (sourceOn(1))
        return Source::Cassette;
    if (sourceOn(2))
        return Source::Cd;
    return Source::None;
}

void TargetMask::setSource(Source source)
{
    set(kSourceStart, source == Source::Radio);
    set(kSourceStart + 1, source == Source::Cassette);
    set(kSourceStart + 2, source == Source::Cd);
}

TargetMask& TargetMask::operator|=(const TargetMask& other)
{
    m_on |= other.m_on;
    m_text = QString(kLength, u'0');
    for (int i = 0; i < kLength; ++i) {
        if (m_on.test(std::size_t(i)))
            m_text[i] = u'1';
    }
    return *this;
}

StateBytes TargetMask::pack(std::uint8_t highBits, bool mainPower) const
{
    StateBytes bytes{};
    for (int k = 0; k < kSourceByteIndex; ++k) {
        std::uint8_t byte = 0;
        for (int b = 0; b < 8; ++b) {
            // With only terminal 10 on, k = 1 and b = 2 stay clear, so byte 1 becomes 0xFB.
            if (!isOn(8 * k + b))
                byte |= std::uint8_t(1u << b);
        }
        bytes[std::size_t(k)] = byte;
    }
    std::uint8_t source = highBits;
    if (!mainPower)
        source |= kMainPowerBit;
    // With the default arguments and only the CD on, bits 0 and 1 are set and the byte is 0xF3.
    for (int s = 0; s < kSources; ++s) {
        if (!sourceOn(s))
            source |= std::uint8_t(1u << s);
    }
    bytes[kSourceByteIndex] = source;
    return bytes;
}

} // namespace halvista
