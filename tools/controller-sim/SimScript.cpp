/*
 * Turns script text into an ordered list of rules and answers which rule applies to a given
 * message. SimScript::parse splits the text into items and hands each to ParseRule, which fills in
 * a Rule that starts with the defaults for whatever the item leaves out. The first bad item ends
 * parsing with an error text and no script. ruleFor walks the list in script order, so a narrow
 * rule must stand before a broad one.
 */
#include "SimScript.h"

#include <cstdlib>
#include <sstream>

namespace controllersim {

namespace {

std::string Trim(const std::string& s)
{
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Takes whole, non-negative numbers up to 1 << 30, the same bound as the default Rule::to. A
// number too large for long comes back from strtol as LONG_MAX and so fails the range test. On
// failure *value is left alone.
bool ParseInt(const std::string& s, int base, int* value)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, base);
    if (*end != '\0' || v < 0 || v > (1 << 30))
        return false;
    *value = int(v);
    return true;
}

bool ParseRule(const std::string& text, Rule* rule, std::string* error)
{
    const auto eq = text.find('=');
    if (eq == std::string::npos) {
        *error = "no '=' in rule: " + text;
        return false;
    }
    std::string who = Trim(text.substr(0, eq));
    std::string what = Trim(text.substr(eq + 1));

    std::string kind = who;
    const auto at = who.find('@');
    // "frame@2-4" gives from 2 and to 4, "frame@3" gives 3 for both, and plain "frame" keeps the
    // defaults that cover every count.
    if (at != std::string::npos) {
        kind = who.substr(0, at);
        const std::string range = who.substr(at + 1);
        const auto dash = range.find('-');
        if (dash == std::string::npos) {
            if (!ParseInt(range, 10, &rule->from)) {
                *error = "bad count: " + range;
                return false;
            }
            rule->to = rule->from;
        } else if (!ParseInt(range.substr(0, dash), 10, &rule->from)
                   || !ParseInt(range.substr(dash + 1), 10, &rule->to)) {
            *error = "bad range: " + range;
            return false;
        }
    }
    if (kind == "probe")
        rule->kind = MessageKind::Probe;
    else if (kind == "frame")
        rule->kind = MessageKind::Frame;
    else {
        *error = "unknown message kind: " + kind;
        return false;
    }

    std::stringstream parts(what);
    std::string part;
    bool first = true;
    while (std::getline(parts, part, ',')) {
        part = Trim(part);
        // The first part is the action with its optional time, and later parts are options:
        // "late:4000,status=15" sets Late, 4000 ms and status 0x15.
        if (first) {
            first = false;
            std::string name = part;
            const auto colon = part.find(':');
            if (colon != std::string::npos) {
                name = part.substr(0, colon);
                if (!ParseInt(part.substr(colon + 1), 10, &rule->ms)) {
                    *error = "bad milliseconds: " + part;
                    return false;
                }
            }
            static const std::pair<const char*, Action> kActions[] = {
                {"ok", Action::Ok},         {"silent", Action::Silent},   {"late", Action::Late},
                {"split", Action::Split},   {"garbled", Action::Garbled}, {"wrapped", Action::Wrapped},
                {"hangup", Action::Hangup},
            };
            bool known = false;
            for (const auto& [actionName, action] : kActions) {
                if (name == actionName) {
                    rule->action = action;
                    known = true;
                }
            }
            if (!known) {
                *error = "unknown action: " + name;
                return false;
            }
            continue;
        }
        if (part == "status=none") {
            // -1 differs from an unset status: unset falls back to the simulator's default, while
            // -1 sends no status byte.
            rule->status = -1;
            continue;
        }
        int status = 0;
        // The prefix test comes first, so substr(7) runs only on text that has at least seven
        // characters.
        if (part.rfind("status=", 0) != 0 || !ParseInt(part.substr(7), 16, &status) || status > 0xFF) {
            *error = "bad option: " + part;
            return false;
        }
        rule->status = status;
    }
    return true;
}

} // namespace

std::optional<SimScript> SimScript::parse(const std::string& text, std::string* error)
{
    SimScript script;
    std::string normalised = text;
    // With new lines turned into ';' one split serves both forms, and a comment runs to the next
    // ';' or new line.
    for (char& c : normalised) {
        if (c == '\n')
            c = ';';
    }
    std::stringstream rules(normalised);
    std::string item;
    while (std::getline(rules, item, ';')) {
        item = Trim(item);
        if (item.empty() || item[0] == '#')
            continue;
        Rule rule;
        if (!ParseRule(item, &rule, error))
            return std::nullopt;
        script.m_rules.push_back(rule);
    }
    return script;
}

Rule SimScript::ruleFor(MessageKind kind, int count) const
{
    for (const Rule& rule : m_rules) {
        if (rule.kind == kind && count >= rule.from && count <= rule.to)
            return rule;
    }
    Rule fallback;
    fallback.kind = kind;
    return fallback;
}

} // namespace controllersim
