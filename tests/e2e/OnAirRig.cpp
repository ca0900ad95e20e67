/*
 * Lays a complete console installation in a temporary folder, runs it as a child process beside a
 * simulated controller, and reads back what the controller received. Rows are written as clock
 * times counted from a base second, so setBase has to come before rowText, whose result layDay
 * then writes. The same base also maps to the monotonic clock that stamps the received frames,
 * which is how a frame is placed in seconds around a row's start.
 */
#include "OnAirRig.h"

#include "formats/GbkCodec.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <cmath>
#include <cstring>
#include <time.h>

namespace halvista::e2e {

namespace {

const QString kTable = QStringLiteral("测试作息表");
const QString kWeekdayNames[7] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// Low byte first, as RIFF fields are stored: 44100 (0xAC44) in four bytes gives 44 AC 00 00.
void PutLe(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray StateFrame(const std::set<int>& terminals)
{
    // All bits start high, meaning off, and each terminal clears its own: terminal 10 is bit 1 of
    // frame byte 2, which turns FF into FD. Numbers start at 1, since 0 would shift by a negative
    // count.
    QByteArray frame(36, char(0xFF));
    frame[0] = char(0x89);
    for (int t : terminals)
        frame[1 + (t - 1) / 8] = char(quint8(frame[1 + (t - 1) / 8]) & ~(1u << ((t - 1) % 8)));
    // Only bit 3 is low here: main power on, the sources off.
    frame[35] = char(0xF7);
    return frame;
}

QByteArray InsertFrame(const std::set<int>& terminals)
{
    // Device 6 is bit 5 of byte 33, the first byte after the 32 that hold terminals 1 to 256.
    QByteArray frame = StateFrame(terminals);
    frame[33] = char(quint8(frame[33]) & ~(1u << 5));
    return frame;
}

OnAirRig::OnAirRig(int leadSeconds)
{
    QDir(app()).mkpath(QStringLiteral("data"));
    QDir(app()).mkpath(QStringLiteral("table/days"));
    QDir(app()).mkpath(QStringLiteral("ax"));
    QDir(app()).mkpath(QStringLiteral("audio"));
    QFile::copy(QStringLiteral(HALVISTA_PROGRAM), app() + QStringLiteral("/halvista"));
    QFile::copy(QStringLiteral(AMBREL_LIBRARY), app() + QStringLiteral("/libambrel.so"));
    // startConsole runs this copy, so it needs the execute bit.
    QFile::setPermissions(app() + QStringLiteral("/halvista"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    layBase(leadSeconds);
    // Created but not started, so controller() and log() have an object to work on before
    // startController.
    m_sim = std::make_unique<ControllerSimProcess>(app(), 1);
}

OnAirRig::~OnAirRig()
{
    // The console is ended before the simulator it talks to. m_dir is declared first and so
    // destroyed last, which keeps the folder in place until both are done.
    if (m_console.state() != QProcess::NotRunning) {
        m_console.kill();
        m_console.waitForFinished(3000);
    }
    m_sim.reset();
}

void OnAirRig::writeData(const QString& relativePath, const QString& text) const
{
    // Pass bare LF only; text that already has CR LF would end up with CR CR LF.
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    writeBytes(relativePath, GbkCodec::encode(crlf));
}

void OnAirRig::writeBytes(const QString& relativePath, const QByteArray& bytes) const
{
    // Truncating lets a test replace a file that layBase wrote. The folder must exist already, as
    // opening a file does not create it.
    QFile file(app() + u'/' + relativePath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QString OnAirRig::tone(const QString& name, double seconds, double hz) const
{
    constexpr int kRate = 44100;
    const int frames = int(seconds * kRate);
    // 441 frames, 10 ms, of ramp at each end, so the tone starts and stops without a click.
    const int fade = kRate / 100;
    QByteArray data;
    data.reserve(frames * 4);
    for (int i = 0; i < frames; ++i) {
        double gain = 0.3;
        if (i < fade)
            gain *= double(i) / fade;
        else if (frames - i < fade)
            gain *= double(frames - i) / fade;
        // The peak is 0.3 * 32767, about 9830, well inside 16 bits.
        const auto sample = qint16(std::lround(gain * 32767 * std::sin(2 * M_PI * hz * i / kRate)));
        PutLe(data, quint16(sample), 2);
        PutLe(data, quint16(sample), 2);
    }
    QByteArray wav("RIFF");
    // The RIFF size leaves out its own eight bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    PutLe(wav, quint32(36 + data.size()), 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    // PCM, two channels, the rate, bytes per second, 4 bytes per frame, 16 bits per sample.
    PutLe(wav, 1, 2);
    PutLe(wav, 2, 2);
    PutLe(wav, kRate, 4);
    PutLe(wav, kRate * 4, 4);
    PutLe(wav, 4, 2);
    PutLe(wav, 16, 2);
    wav += "data";
    PutLe(wav, quint32(data.size()), 4);
    wav += data;
    const QString relative = QStringLiteral("audio/") + name + QStringLiteral(".wav");
    writeBytes(relative, wav);
    return app() + u'/' + relative;
}

void OnAirRig::layBase(int leadSeconds) const
{
    writeData(QStringLiteral("data/name.dat"), QStringLiteral("\"试验广播系统\",\"值班 8001\",\"定时广播\"\n"));
    // Power-off off, 15 minutes, the lead in seconds.
    writeData(QStringLiteral("data/xtsz.dat"), QStringLiteral("0,15,%1\n").arg(leadSeconds));
    writeData(QStringLiteral("data/defb.dat"), kTable + QStringLiteral(".dat\n"));
    writeData(QStringLiteral("data/whichone.txt"), QStringLiteral("0\n"));
    writeData(QStringLiteral("data/fzmc.dat"), QStringLiteral("1\n\"操场\"\n"));
    // The zone holds terminals 9 and 10 (members are 0-based).
    writeData(QStringLiteral("data/fz.dat"), QStringLiteral("[group]\n操场=,8,9,\n"));
    QString fenji;
    for (int n = 1; n <= 256; ++n)
        fenji += QStringLiteral("分机%1\n").arg(n);
    writeData(QStringLiteral("data/fenji.dat"), fenji);
    // The sixth name belongs to the device that InsertFrame switches on.
    writeData(QStringLiteral("data/dianyuan.dat"),
              QStringLiteral("功放1\n功放2\n功放3\n功放4\n电铃\n插播\n\n\n\n\n\n\n\n\n\n\n"));
    writeData(QStringLiteral("data/cbsb.dat"), QStringLiteral("收音机\n录音座\nCD机\n"));
    writeBytes(QStringLiteral("table/") + kTable + QStringLiteral(".dat"), {});
    // Every weekday gets a file without rows, so a test lays only the day it needs.
    for (int d = 0; d < 7; ++d)
        layDay(d, {});
}

void OnAirRig::setBase(int secondsAhead)
{
    // The two clocks are read back to back to tie them together. At 10:00:00.400 and monotonic
    // 5000, 14 seconds ahead gives base 10:00:14.000 and monotonic 18600. The base is a whole
    // second because row texts carry no fraction.
    const QDateTime now = QDateTime::currentDateTime();
    const double mono = MonotonicMs();
    QDateTime whole = now.addMSecs(-now.time().msec()).addSecs(secondsAhead);
    m_base = whole;
    m_monoBase = mono + double(now.msecsTo(whole));
}

void OnAirRig::setBase(const QDateTime& consoleBase, double monoAtBase)
{
    m_base = consoleBase;
    m_monoBase = monoAtBase;
}

QString OnAirRig::rowText(const RowPlan& row) const
{
    // Only the time of day is kept, so the base plus the offset should stay within the day being
    // laid. With base 10:00:14, start 10 and no end, the field reads 100024000000.
    const QString start = m_base.addSecs(row.start).time().toString(QStringLiteral("HHmmss"));
    const QString end =
        row.end >= 0 ? m_base.addSecs(row.end).time().toString(QStringLiteral("HHmmss")) : QStringLiteral("000000");
    // One character per terminal, counted from 1: {3, 4} gives 0011 followed by zeros.
    QString mask(275, u'0');
    for (int t : row.terminals)
        mask[t - 1] = u'1';
    // The last field says whether the end time counts, since 000000 alone could also mean
    // midnight.
    const QStringList fields{QStringLiteral("0"),
                             start + end,
                             row.name,
                             row.prog,
                             row.kind,
                             row.track,
                             QStringLiteral("A"),
                             row.wholeTrack,
                             QString::number(row.playSecs),
                             mask,
                             row.end >= 0 ? QStringLiteral("1") : QStringLiteral("0")};
    return fields.join(u',') + QStringLiteral(",{") + row.groups + QStringLiteral("}<100>");
}

void OnAirRig::layDay(int weekday, const QStringList& rowTexts) const
{
    QString text = u'[' + kWeekdayNames[weekday] + QStringLiteral("]\n");
    if (!rowTexts.isEmpty())
        text += QStringLiteral("num=%1\n").arg(rowTexts.size());
    // Keys look like 3-1, 3-2 for Wednesday's rows. The row text is filled in last, so a percent
    // sign in a track path is not taken for a placeholder.
    for (int k = 0; k < rowTexts.size(); ++k)
        text += QStringLiteral("%1-%2=%3\n").arg(weekday).arg(k + 1).arg(rowTexts[k]);
    writeData(QStringLiteral("table/days/") + kTable + QString::number(weekday) + QStringLiteral(".dat"), text);
}

bool OnAirRig::startController(const QStringList& extraArgs)
{
    // Replaces the simulator made by the constructor, so a reference taken from controller()
    // earlier no longer holds.
    m_sim = std::make_unique<ControllerSimProcess>(app(), 1, extraArgs);
    return m_sim->start();
}

bool OnAirRig::startConsole(const QStringList& extraEnv)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Applied after the platform setting, so a test can override it. The split is at the first
    // equals sign, so a value may contain more of them.
    for (const QString& entry : extraEnv) {
        const qsizetype eq = entry.indexOf(u'=');
        env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    m_console.setProcessEnvironment(env);
    m_console.setWorkingDirectory(app());
    m_console.setProcessChannelMode(QProcess::MergedChannels);
    m_console.setStandardOutputFile(app() + QStringLiteral("/console.out"));
    // Taken before the start, so it is never later than the process's own beginning.
    m_consoleStartedMs = MonotonicMs();
    m_console.start(app() + QStringLiteral("/halvista"), {});
    // True means the process exists, not that its window or schedule is up.
    return m_console.waitForStarted(5000);
}

QString OnAirRig::consoleOutput() const
{
    QFile file(app() + QStringLiteral("/console.out"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::vector<controllersim::SimLogEntry> OnAirRig::log() const
{
    return m_sim->log();
}

std::vector<SeenFrame> OnAirRig::frames() const
{
    std::vector<SeenFrame> seen;
    for (const auto& entry : controllersim::EntriesOf(log(), "frame"))
        seen.push_back({entry.monoMs,
                        QByteArray(reinterpret_cast<const char*>(entry.bytes.data()), qsizetype(entry.bytes.size()))});
    return seen;
}

void OnAirRig::sleepUntil(double monoMs)
{
    // Sleeps at most 50 ms at a time and reads the clock again; the added millisecond keeps a
    // remainder below 1 ms from becoming a busy loop.
    for (double now = MonotonicMs(); now < monoMs; now = MonotonicMs())
        QThread::msleep(std::min<unsigned long>(50, (unsigned long)(monoMs - now) + 1));
}

QString OnAirRig::describeFrames() const
{
    QString text;
    for (const SeenFrame& f : frames())
        text += QStringLiteral("  %1 s: %2\n")
                    .arg((f.monoMs - m_monoBase) / 1000.0, 0, 'f', 2)
                    .arg(QString::fromLatin1(f.bytes.toHex(' ')));
    return text;
}

} // namespace halvista::e2e
