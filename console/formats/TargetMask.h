#pragma once

#include <QString>
#include <QStringView>

namespace halvista {

// A row's zone string: one "0" or "1" per target, "1" switched on.
//   characters 1 … 256    zone terminals 0 … 255
//   characters 257 … 272  external devices 0 … 15
//   characters 273 … 275  source: "100" radio tuner, "010" cassette deck, "001" CD, "000" none
// The text is kept as read (older files may hold a 276th character, a blank); the
// readers that need a fixed width take padded().
class TargetMask
{
public:
    static constexpr int kLength = 275;
    static constexpr int kTerminals = 256;
    static constexpr int kDevices = 16;

    enum class Source {
        None,
        Radio,
        Cassette,
        Cd
    };

    TargetMask(); // everything off
    static TargetMask fromText(QStringView text) { return TargetMask(text.toString()); }

    const QString& text() const { return m_text; }

    // Left-aligned in width characters: filled with blanks or cut.
    QString padded(int width) const;

    // A mask that every reader takes alike: 275 characters "0" or "1" (a 276th blank
    // allowed), at most one source.
    bool isValid() const;

    bool terminal(int t) const { return isOn(t); }
    void setTerminal(int t, bool on) { set(t, on); }
    bool device(int d) const { return isOn(kTerminals + d); }
    void setDevice(int d, bool on) { set(kTerminals + d, on); }
    Source source() const;
    void setSource(Source source);

    friend bool operator==(const TargetMask&, const TargetMask&) = default;

private:
    explicit TargetMask(QString text) : m_text(std::move(text)) {}
    bool isOn(int index) const;
    void set(int index, bool on);

    QString m_text;
};

} // namespace halvista
