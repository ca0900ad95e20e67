// controller-sim: stands in for the zone controller on a pseudo-terminal (or a given line).
#include "SimLog.h"
#include "SimScript.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace controllersim;

namespace {

// A frame is cut by length alone: once its first byte is kFrameStart, the next 35 bytes belong to
// it whatever their values, even a '$'.
constexpr int kFrameSize = 36;
constexpr std::uint8_t kFrameStart = 0x89;
const std::string kProbe = "$123\r";
// How long an unfinished message may wait for its next byte. takeMessages restarts the clock after
// each read, so this limits the silence between reads, not the length of the whole message.
constexpr double kPartialTimeoutMs = 500;

// The signal handler does nothing but set this flag, as little else is allowed in one. run() tests
// it on each pass and ends in the normal way, which lets main remove the link and close the log.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

void Usage()
{
    std::fputs("usage: controller-sim [options]\n"
               "  --device PATH        serve this line (set to 9600 8N1 raw) instead of a new pseudo-terminal\n"
               "  --link PATH          make PATH a symbolic link to the line\n"
               "  --path-file FILE     write the line's path to FILE\n"
               "  --publish APPDIR     list the line as COMn in APPDIR/data/comports.ini\n"
               "  --com N              the port number for --publish (1-16, default 1)\n"
               "  --log FILE           log every probe and frame (default: standard error)\n"
               "  --status XX|none     status byte after a frame's \"#\" (hex, default 7E)\n"
               "  --status-delay MS    time between \"#\" and the status byte (default 20)\n"
               "  --script RULES       answers by rule, e.g. \"frame@1-3=silent;probe@1=late:4000\"\n"
               "  --script-file FILE   the same rules, one a line\n"
               "rules: kind[@n[-m]]=action[:ms][,status=XX|none]; kinds probe, frame;\n"
               "actions ok, silent, late:MS, split:MS, garbled, wrapped, hangup[:MS]\n"
               "The line's path is printed on standard output.\n",
               stderr);
}

// Writes a temporary file beside the target and renames it over the target. A reader sees either
// the old content or the whole new content, never half of it. The process id in the name keeps two
// running simulators from writing the same temporary file.
bool WriteFileAtomic(const std::string& path, const std::string& content)
{
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << content;
        out.flush();
        if (!out)
            return false;
    }
    // The inner block has closed the stream by now, so all content has been handed over before the
    // new name appears.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string TrimBlanks(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Gives the name between the brackets, or an empty string for a line that is no section header. A
// header without ']' counts up to its end, so "[ports" and "[ ports ]" both give "ports".
std::string SectionName(const std::string& line)
{
    const std::string t = TrimBlanks(line);
    if (t.empty() || t[0] != '[')
        return {};
    const auto close = t.find(']');
    return TrimBlanks(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// Sets COMn in section "ports" of APPDIR/data/comports.ini, keeping every other line.
bool Publish(const std::string& appDir, int com, const std::string& linePath)
{
    const std::string dataDir = appDir + "/data";
    mkdir(appDir.c_str(), 0755);
    mkdir(dataDir.c_str(), 0755);
    const std::string iniPath = dataDir + "/comports.ini";
    const std::string key = "COM" + std::to_string(com);

    std::vector<std::string> lines;
    {
        std::ifstream in(iniPath, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // Line ends are taken off here and written back as CR LF below, so a file with mixed
            // ends comes out uniform. A file that does not exist yet simply gives no lines.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    // Find the first "ports" section: replace its key, or add the key at its end.
    std::size_t at = lines.size();
    bool replace = false;
    bool inPorts = false;
    bool found = false;
    // With "[ports]", "COM1=a", "[x]" and key COM2, the header "[x]" stops the search at index 2
    // and the entry goes in before it. With key COM1 the search stops at index 1 and that line is
    // replaced. If no later section follows, the index stays at the end of the file.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (TrimBlanks(lines[i]).rfind('[', 0) == 0) {
            if (inPorts) {
                at = i;
                break;
            }
            inPorts = !found && EqualNoCase(SectionName(lines[i]), "ports");
            found = found || inPorts;
            continue;
        }
        const auto eq = lines[i].find('=');
        if (inPorts && eq != std::string::npos && EqualNoCase(TrimBlanks(lines[i].substr(0, eq)), key)) {
            at = i;
            replace = true;
            break;
        }
    }
    const std::string entry = key + "=" + linePath;
    // Without a "ports" section, the header and then the entry are appended, in that order, after
    // everything already there.
    if (!found)
        lines.push_back("[ports]");
    if (replace)
        lines[at] = entry;
    else if (!found)
        lines.push_back(entry);
    else
        lines.insert(lines.begin() + long(at), entry);

    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return WriteFileAtomic(iniPath, out);
}

std::string SpeedText(speed_t speed)
{
    static const std::pair<speed_t, const char*> kSpeeds[] = {
        {B0, "0"},       {B300, "300"},     {B1200, "1200"},   {B2400, "2400"},   {B4800, "4800"},
        {B9600, "9600"}, {B19200, "19200"}, {B38400, "38400"}, {B57600, "57600"}, {B115200, "115200"},
    };
    for (const auto& [value, text] : kSpeeds) {
        if (value == speed)
            return text;
    }
    return "other";
}

// "9600 8N1 raw", or the speed and framing followed by every cooked or flow-control flag set.
std::string LineSettings(int fd)
{
    // On Linux, asking the controlling side of a pseudo-terminal gives the settings made on the
    // other side, so this shows what the program at the far end has chosen.
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return "unknown";
    std::string text = SpeedText(cfgetospeed(&tio));
    // An input speed of B0 means "same as output" in termios, so it is not shown as a second
    // speed.
    if (cfgetispeed(&tio) != cfgetospeed(&tio) && cfgetispeed(&tio) != B0)
        text += "/" + SpeedText(cfgetispeed(&tio));
    text += ' ';
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        text += '5';
        break;
    case CS6:
        text += '6';
        break;
    case CS7:
        text += '7';
        break;
    default:
        text += '8';
        break;
    }
    // PARODD has a meaning only while PARENB is set, so it is looked at second. Seven data bits
    // with even parity and one stop bit give "7E1".
    text += (tio.c_cflag & PARENB) ? ((tio.c_cflag & PARODD) ? 'O' : 'E') : 'N';
    text += (tio.c_cflag & CSTOPB) ? '2' : '1';
    // A flag to report: its bit, the termios field that holds it and its name in the log. The
    // field is 0 for input, 1 for output, 2 for control and 3 for local flags; the same bit value
    // can mean different things in different fields, so the pair must match.
    struct Flag
    {
        tcflag_t bit;
        int which;
        const char* name;
    };
    static const Flag kFlags[] = {
        {ICANON, 3, "icanon"}, {ECHO, 3, "echo"},   {ECHONL, 3, "echonl"},   {ISIG, 3, "isig"},   {IEXTEN, 3, "iexten"},
        {OPOST, 1, "opost"},   {ICRNL, 0, "icrnl"}, {INLCR, 0, "inlcr"},     {IGNCR, 0, "igncr"}, {ISTRIP, 0, "istrip"},
        {IXON, 0, "ixon"},     {IXOFF, 0, "ixoff"}, {CRTSCTS, 2, "crtscts"},
    };
    std::string flags;
    for (const Flag& f : kFlags) {
        const tcflag_t set = f.which == 0   ? tio.c_iflag
                             : f.which == 1 ? tio.c_oflag
                             : f.which == 2 ? tio.c_cflag
                                            : tio.c_lflag;
        if (set & f.bit)
            flags += std::string(" ") + f.name;
    }
    // "raw" stands for none of the listed flags being set. With ICANON and ECHO on, the text ends
    // in " icanon echo" instead.
    return text + (flags.empty() ? " raw" : flags);
}

// Something to do at a set time on the CLOCK_MONOTONIC scale: send the bytes or, if hangup is set,
// drop the line. The bytes are unused for a hangup.
struct Pending
{
    double dueMs = 0;
    std::vector<std::uint8_t> bytes;
    bool hangup = false;
};

// Serves one line from a single thread. Received bytes gather in m_in, takeMessages cuts them into
// probes and frames, and the answer methods look up the script's rule and queue the replies in
// m_pending. run() sends each reply once it is due, so a late answer never holds up reading. The
// descriptors and the log come from main; only a hangup closes the descriptors here.
class Simulator
{
public:
    Simulator(int fd, int keepSlave, bool ownsLine, FILE* log, SimScript script, int status, int statusDelayMs,
              std::string linkPath)
        : m_fd(fd)
        , m_keepSlave(keepSlave)
        , m_ownsLine(ownsLine)
        , m_log(log)
        , m_script(std::move(script))
        , m_status(status)
        , m_statusDelayMs(statusDelayMs)
        , m_linkPath(std::move(linkPath))
    {
    }

    // Each pass checks the settings, sends what is due, sleeps until the next event and then
    // reads. Returns 0 after a stop signal or a dropped line and 1 when poll fails.
    int run()
    {
        while (!g_stop) {
            checkLine();
            const double now = MonotonicMs();
            if (runDue(now))
                return 0;
            // The wait is at most 20 ms even with nothing queued, because a change of line
            // settings wakes no poll and has to be looked for. The cap also bounds the delay when
            // a stop signal arrives just before poll.
            double waitMs = 20;
            for (const Pending& p : m_pending)
                waitMs = std::min(waitMs, std::max(0.0, p.dueMs - now));
            if (!m_in.empty())
                waitMs = std::min(waitMs, std::max(0.0, m_partialSince + kPartialTimeoutMs - now));
            pollfd pfd{m_fd, POLLIN, 0};
            // poll takes whole milliseconds, so the wait is rounded up: 0.3 becomes 1 and 0 stays
            // 0. Rounding down would make the loop spin through the last part of a millisecond.
            const int ready = poll(&pfd, 1, int(waitMs + 0.999));
            if (ready < 0) {
                // A signal interrupts poll; going back to the top tests g_stop at once.
                if (errno == EINTR)
                    continue;
                return 1;
            }
            if (ready > 0 && (pfd.revents & (POLLIN | POLLHUP | POLLERR))) {
                std::uint8_t buffer[512];
                const ssize_t n = read(m_fd, buffer, sizeof buffer);
                if (n > 0) {
                    if (m_in.empty())
                        m_partialSince = MonotonicMs();
                    m_in.insert(m_in.end(), buffer, buffer + n);
                    // The console sets the line up before it writes: log that before what it wrote.
                    checkLine();
                    takeMessages();
                } else if (!m_ownsLine) {
                    // The line we were given went away.
                    logLine("hangup", "");
                    return 0;
                } else {
                    // Nobody holds the other side; keep serving.
                    usleep(10000);
                }
            }
            // What is left in m_in here is the start of a message that never got finished. A frame
            // cut off after 10 bytes is logged as one junk line of 10 bytes, and the next byte
            // received starts afresh.
            if (!m_in.empty() && MonotonicMs() - m_partialSince >= kPartialTimeoutMs) {
                logBytes("junk", 0, m_in);
                m_in.clear();
            }
        }
        return 0;
    }

private:
    void logLine(const char* kind, const std::string& rest)
    {
        std::fprintf(m_log, "%.3f %s%s%s\n", MonotonicMs(), kind, rest.empty() ? "" : " ", rest.c_str());
        // Flushed line by line so that a test can follow the log while the simulator is still
        // running.
        std::fflush(m_log);
    }

    void logBytes(const char* kind, int count, const std::vector<std::uint8_t>& bytes)
    {
        // A count of 0 stands for "no count": junk and reply lines go straight from the kind to
        // the bytes, as ReadSimLog expects.
        std::string rest = count > 0 ? std::to_string(count) + " " : std::string();
        logLine(kind, rest + FormatHex(bytes));
    }

    void checkLine()
    {
        const std::string settings = LineSettings(m_fd);
        // m_lastSettings starts empty and LineSettings never returns an empty text, so the first
        // call always logs a "line" entry.
        if (settings != m_lastSettings) {
            m_lastSettings = settings;
            logLine("line", settings);
        }
    }

    // Sends what is due; true when the line was dropped.
    bool runDue(double now)
    {
        // New entries are appended in the order they were made, not by due time: a reply at 4000
        // ms may sit before one at 20 ms. The stable sort keeps that first order for equal times.
        std::stable_sort(m_pending.begin(), m_pending.end(),
                         [](const Pending& a, const Pending& b) { return a.dueMs < b.dueMs; });
        while (!m_pending.empty() && m_pending.front().dueMs <= now) {
            // Taken as a copy because the erase below destroys the front element.
            Pending p = m_pending.front();
            m_pending.erase(m_pending.begin());
            if (p.hangup) {
                logLine("hangup", "");
                // The link goes first: once the line drops, its pseudo-terminal's number is free
                // for the next one made on the machine, which a reopen by the link must not reach.
                if (!m_linkPath.empty())
                    unlink(m_linkPath.c_str());
                if (m_keepSlave >= 0)
                    close(m_keepSlave);
                close(m_fd);
                return true;
            }
            if (write(m_fd, p.bytes.data(), p.bytes.size()) > 0)
                logBytes("reply", 0, p.bytes);
        }
        return false;
    }

    // The delay counts from this call, that is, from when the message was recognised. Nothing is
    // written here; even a delay of 0 waits for the next runDue.
    void schedule(double delayMs, std::vector<std::uint8_t> bytes)
    {
        m_pending.push_back({MonotonicMs() + delayMs, std::move(bytes), false});
    }

    // Cuts m_in into messages from the front. A byte that can start neither kind moves to junk,
    // and a message that is still incomplete stays in m_in for the next read. Junk found before a
    // message is logged before it, so the log keeps the order of arrival.
    void takeMessages()
    {
        std::vector<std::uint8_t> junk;
        while (!m_in.empty()) {
            if (m_in[0] == kFrameStart) {
                if (m_in.size() < std::size_t(kFrameSize))
                    break;
                flushJunk(junk);
                std::vector<std::uint8_t> frame(m_in.begin(), m_in.begin() + kFrameSize);
                m_in.erase(m_in.begin(), m_in.begin() + kFrameSize);
                logBytes("frame", ++m_frames, frame);
                answerFrame(m_frames);
                continue;
            }
            // Compares only as many bytes as have arrived. "$12" matches so far and waits for
            // more; with "$12X" the match fails, the '$' becomes junk, and the other three bytes
            // follow it one at a time into the same junk line.
            if (m_in[0] == '$') {
                const std::size_t have = std::min(m_in.size(), kProbe.size());
                if (std::equal(m_in.begin(), m_in.begin() + long(have), kProbe.begin())) {
                    if (have < kProbe.size())
                        break;
                    flushJunk(junk);
                    std::vector<std::uint8_t> probe(m_in.begin(), m_in.begin() + long(kProbe.size()));
                    m_in.erase(m_in.begin(), m_in.begin() + long(kProbe.size()));
                    logBytes("probe", ++m_probes, probe);
                    answerProbe(m_probes);
                    continue;
                }
            }
            junk.push_back(m_in[0]);
            m_in.erase(m_in.begin());
        }
        // Also needed after a break: these bytes have already left m_in, so they would otherwise
        // be missing from the log.
        flushJunk(junk);
        // Gives an unfinished message the full timeout again, counted from this read.
        m_partialSince = MonotonicMs();
    }

    void flushJunk(std::vector<std::uint8_t>& junk)
    {
        if (!junk.empty())
            logBytes("junk", 0, junk);
        junk.clear();
    }

    static std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

    // Queues the answer for the probe with this 1-based count, the number the script's ranges are
    // matched against. Each reply is a separate queue entry and so a separate write, which is what
    // makes Split arrive in two pieces.
    void answerProbe(int count)
    {
        const Rule rule = m_script.ruleFor(MessageKind::Probe, count);
        switch (rule.action) {
        case Action::Ok:
            schedule(0, bytes("#\r"));
            break;
        case Action::Silent:
            break;
        case Action::Late:
            schedule(rule.ms, bytes("#\r"));
            break;
        case Action::Split:
            schedule(0, bytes("#"));
            schedule(rule.ms, bytes("\r"));
            break;
        case Action::Garbled:
            schedule(0, bytes("ERR\r"));
            break;
        case Action::Wrapped:
            schedule(0, bytes("A#B\r"));
            break;
        case Action::Hangup:
            m_pending.push_back({MonotonicMs() + rule.ms, {}, true});
            break;
        }
    }

    // Queues the acknowledgement and, for the actions that leave the switch by break, the status
    // byte after it. Silent, Garbled and Hangup return early and so never send a status.
    void answerFrame(int count)
    {
        const Rule rule = m_script.ruleFor(MessageKind::Frame, count);
        // The rule's own status wins, then the default from the command line. Either may be -1,
        // which sends the acknowledgement without a status byte.
        const int status = rule.status.value_or(m_status);
        double ackAt = 0;
        switch (rule.action) {
        case Action::Ok:
            schedule(0, bytes("#"));
            break;
        case Action::Silent:
            return;
        case Action::Late:
            ackAt = rule.ms;
            schedule(ackAt, bytes("#"));
            break;
        case Action::Split:
            schedule(0, {0x55});
            ackAt = rule.ms;
            schedule(ackAt, bytes("#"));
            break;
        case Action::Garbled:
            schedule(0, {0x55, 0xAA});
            return;
        case Action::Wrapped:
            schedule(0, bytes("A#B"));
            break;
        case Action::Hangup:
            m_pending.push_back({MonotonicMs() + rule.ms, {}, true});
            return;
        }
        // The status delay counts from the "#", not from the frame: with late:4000 and the default
        // 20 ms, "#" is due at 4000 ms and the status at 4020 ms.
        if (status >= 0)
            schedule(ackAt + m_statusDelayMs, {std::uint8_t(status)});
    }

    int m_fd;
    // The other side of our own pseudo-terminal, or -1 for a given line.
    int m_keepSlave;
    // True for a pseudo-terminal made by main. It decides what a read without data means: wait and
    // go on for our own line, end the run for a given one.
    bool m_ownsLine;
    FILE* m_log;
    SimScript m_script;
    int m_status;
    int m_statusDelayMs;
    std::string m_linkPath;
    // Bytes not yet assigned to a message. After takeMessages it is either empty or begins with an
    // incomplete frame or probe.
    std::vector<std::uint8_t> m_in;
    double m_partialSince = 0;
    std::vector<Pending> m_pending;
    std::string m_lastSettings;
    int m_probes = 0;
    int m_frames = 0;
};

// An empty optional means the file could not be opened; an empty file gives an empty string, which
// is a valid script without rules.
std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Reads the options, checks the script, opens the line, announces it and runs the simulator until
// it ends. Bad arguments return 2 and failures of the system return 1.
int main(int argc, char** argv)
{
    std::string device, linkPath, pathFile, publishDir, logPath, scriptText;
    int com = 1;
    int status = 0x7E;
    int statusDelay = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Ends the program with 2 if there is none.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "controller-sim: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--device")
            device = value();
        else if (arg == "--link")
            linkPath = value();
        else if (arg == "--path-file")
            pathFile = value();
        else if (arg == "--publish")
            publishDir = value();
        else if (arg == "--com") {
            // Read as long: a number past int must not wrap round into 1 to 16.
            const long n = std::strtol(value().c_str(), nullptr, 10);
            if (n < 1 || n > 16) {
                std::fputs("controller-sim: --com takes 1 to 16\n", stderr);
                return 2;
            }
            com = int(n);
        } else if (arg == "--log")
            logPath = value();
        else if (arg == "--status") {
            const std::string v = value();
            status = v == "none" ? -1 : int(std::strtol(v.c_str(), nullptr, 16) & 0xFF);
        } else if (arg == "--status-delay")
            statusDelay = int(std::clamp<long>(std::strtol(value().c_str(), nullptr, 10), 0, INT_MAX));
        else if (arg == "--script")
            scriptText += value() + ";";
        else if (arg == "--script-file") {
            const std::string file = value();
            const auto text = ReadFile(file);
            if (!text) {
                std::fprintf(stderr, "controller-sim: cannot read %s\n", file.c_str());
                return 2;
            }
            // Script pieces are joined in command-line order, so earlier ones win where rules
            // overlap. The added ';' keeps the last rule of one piece apart from the first of the
            // next.
            scriptText += *text + ";";
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "controller-sim: unknown option %s\n", arg.c_str());
            Usage();
            return 2;
        }
    }

    // Parsed before any line, log or link is made, so a mistake in the rules leaves nothing
    // behind.
    std::string error;
    auto script = SimScript::parse(scriptText, &error);
    if (!script) {
        std::fprintf(stderr, "controller-sim: %s\n", error.c_str());
        return 2;
    }

    FILE* log = stderr;
    if (!logPath.empty()) {
        // Opened for appending, so a second run adds to the log of the first.
        log = std::fopen(logPath.c_str(), "a");
        if (!log) {
            std::fprintf(stderr, "controller-sim: cannot open log %s: %s\n", logPath.c_str(), std::strerror(errno));
            return 1;
        }
    }

    int fd = -1;
    int keepSlave = -1;
    std::string linePath;
    if (device.empty()) {
        // The other side can be opened only after grantpt and unlockpt. O_NOCTTY keeps the line
        // from becoming this process's controlling terminal, which would let it send us signals.
        fd = posix_openpt(O_RDWR | O_NOCTTY);
        if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) {
            std::fprintf(stderr, "controller-sim: no pseudo-terminal: %s\n", std::strerror(errno));
            return 1;
        }
        linePath = ptsname(fd);
        // Holding the other side open keeps the line up while the console opens and closes it.
        keepSlave = open(linePath.c_str(), O_RDWR | O_NOCTTY);
    } else {
        fd = open(device.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0) {
            std::fprintf(stderr, "controller-sim: cannot open %s: %s\n", device.c_str(), std::strerror(errno));
            return 1;
        }
        termios tio{};
        tcgetattr(fd, &tio);
        cfmakeraw(&tio);
        // cfmakeraw sets eight data bits and no parity but leaves the stop bits and hardware flow
        // control alone, so those are cleared here. CLOCAL then ignores the modem control lines
        // and CREAD turns the receiver on.
        tio.c_cflag &= ~tcflag_t(CSTOPB | PARENB | CRTSCTS);
        tio.c_cflag |= CLOCAL | CREAD;
        cfsetispeed(&tio, B9600);
        cfsetospeed(&tio, B9600);
        tcsetattr(fd, TCSANOW, &tio);
        linePath = device;
    }
    // One thread does everything, so a read or write that blocked would also hold up every queued
    // reply and the check for a stop signal.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);

    // Installed before the link is made, so that a signal from here on ends run() in order instead
    // of killing the process with the link still in place.
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGHUP, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    std::string shownPath = linePath;
    if (!linkPath.empty()) {
        // symlink fails if the name exists, so a link left from an earlier run is removed first.
        unlink(linkPath.c_str());
        if (symlink(linePath.c_str(), linkPath.c_str()) != 0) {
            std::fprintf(stderr, "controller-sim: cannot link %s: %s\n", linkPath.c_str(), std::strerror(errno));
            return 1;
        }
    }
    // The link is published in preference to the line, because its name can stay the same from run
    // to run while the pseudo-terminal's number changes.
    if (!publishDir.empty() && !Publish(publishDir, com, linkPath.empty() ? linePath : linkPath)) {
        std::fprintf(stderr, "controller-sim: cannot publish in %s/data/comports.ini\n", publishDir.c_str());
        return 1;
    }

    std::fprintf(log, "%.3f open %s\n", MonotonicMs(), linePath.c_str());
    std::fflush(log);
    std::printf("%s\n", linePath.c_str());
    // Into a pipe, standard output is held back until the buffer fills, so without the flush a
    // parent process could wait for the path for as long as the simulator runs.
    std::fflush(stdout);
    // Comes last, so whoever waits for this file finds the link, the published entry and the
    // "open" log line already there.
    if (!pathFile.empty() && !WriteFileAtomic(pathFile, linePath + "\n")) {
        std::fprintf(stderr, "controller-sim: cannot write %s\n", pathFile.c_str());
        return 1;
    }

    Simulator sim(fd, keepSlave, device.empty(), log, std::move(*script), status, statusDelay, linkPath);
    const int rc = sim.run();
    // After a scripted hangup the link is already gone and this call has no effect; it matters
    // when a signal ended the run.
    if (!linkPath.empty())
        unlink(linkPath.c_str());
    if (log != stderr)
        std::fclose(log);
    return rc;
}
