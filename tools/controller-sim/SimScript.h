#pragma once

#include <optional>
#include <string>
#include <vector>

namespace controllersim {

enum class MessageKind {
    Probe,
    Frame
};

enum class Action {
    Ok,      // probe: "#" CR; frame: "#", then the status byte
    Silent,  // no answer at all
    Late,    // the Ok answer after `ms`
    Split,   // probe: "#" now, CR after `ms`; frame: a stray byte now, "#" after `ms`
    Garbled, // probe: a CR-ended text without "#"; frame: bytes without "#"
    Wrapped, // the "#" inside other bytes in one write ("A#B" CR, "A#B")
    Hangup,  // drop the line (after `ms`, at once by default)
};

// One rule of a script: which messages (by kind and 1-based count) get which answer.
struct Rule
{
    MessageKind kind = MessageKind::Frame;
    int from = 1;
    int to = 1 << 30;
    Action action = Action::Ok;
    int ms = 0;
    std::optional<int> status; // a frame's status byte; -1 sends none
};

// Rules "kind[@n[-m]]=action[:ms][,status=XX|none]" separated by ';' or new lines; '#' starts
// a comment line. The first rule that matches a message decides; unmatched messages get Ok.
class SimScript
{
public:
    static std::optional<SimScript> parse(const std::string& text, std::string* error);

    Rule ruleFor(MessageKind kind, int count) const;

private:
    std::vector<Rule> m_rules;
};

} // namespace controllersim
