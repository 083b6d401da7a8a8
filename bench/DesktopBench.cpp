// Whole-process timings of the app on a desktop (run under Xvfb by scripts/bench):
//   brimlet_desktop_bench startup BARE APP RUNS   spawn to first frame and resident memory 8 s
//                                                 after start, the bare window against the app,
//                                                 at a first start and at a second one in the
//                                                 same home (its shader caches filled)
//   brimlet_desktop_bench idle APP                frames and CPU time over 5 s of rest, per page,
//                                                 in both schemes, then with the window minimised
// Every program runs in a temporary home with the onboarding done.
#include "WatchedProgram.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kFirstFrameTimeoutMs = 30000;
constexpr double kResidentAtSeconds = 8;
constexpr int kSettleMs = 4000;  // after a page switch, before the rest is measured
constexpr int kRestMs = 5000;

struct Start {
    double firstFrame = -1;
    double residentMib = 0;
};

Start startOnce(const QString& program, const QString& home)
{
    WatchedProgram watched(program, {}, {.home = home});
    Start start{watched.waitForFirstFrame(kFirstFrameTimeoutMs), 0};
    const double left = kResidentAtSeconds - std::max(start.firstFrame, 0.0);
    watched.wait(int(left * 1000));
    start.residentMib = double(watched.residentKib()) / 1024;
    return start;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One row of the table: a program in a fresh home each time, or again and again in one home that
// its warm-up start filled (the shader caches of a user's second start).
struct Row {
    QString label;
    QString program;
    std::unique_ptr<QTemporaryDir> home;
    std::vector<double> frames, resident;
};

void printComparison(const char* what, const Row& bare, const Row& app)
{
    const double ratio = median(app.frames) / std::max(median(bare.frames), 1e-9);
    const double extra = median(app.resident) - median(bare.resident);
    std::printf("- %s: first frame %.2f× the bare window (goal at most 1.5×), resident memory %+.1f MiB beside it "
                "(goal at most +50 MiB)\n",
                what, ratio, extra);
}

int startup(const QString& bare, const QString& app, int runs)
{
    std::vector<Row> rows;
    for (const bool again : {false, true}) {
        const QString start = again ? QStringLiteral(", second start") : QString();
        rows.push_back({QStringLiteral("bare Qt Quick window (Text + Button)") + start, bare,
                        again ? std::make_unique<QTemporaryDir>() : nullptr, {}, {}});
        rows.push_back({QStringLiteral("Brimlet, overview page") + start, app,
                        again ? std::make_unique<QTemporaryDir>() : nullptr, {}, {}});
    }
    for (int round = -1; round < runs; ++round) {  // round -1 is the warm-up
        for (Row& row : rows) {
            const Start start = startOnce(row.program, row.home ? row.home->path() : QString());
            if (start.firstFrame < 0) {
                std::fprintf(stderr, "%s rendered no frame\n", qPrintable(row.program));
                return 1;
            }
            if (round >= 0) {
                row.frames.push_back(start.firstFrame);
                row.resident.push_back(start.residentMib);
            }
        }
    }
    std::printf("| %-52s | %22s | %25s |\n", "program", "first frame, median s", "resident MiB at 8 s");
    std::printf("|%s|%s|%s|\n", "------------------------------------------------------", "-----------------------:",
                "--------------------------:");
    for (const Row& row : rows)
        std::printf("| %-52s | %22.3f | %25.1f |\n", qPrintable(row.label), median(row.frames), median(row.resident));
    std::printf("\n");
    printComparison("first start in a fresh home", rows[0], rows[1]);
    printComparison("second start in the same home", rows[2], rows[3]);
    return 0;
}

struct Page {
    const char* raw;
    const char* label;
};

constexpr Page kPages[] = {
    {"dashboard", "Overview"},  {"cleanup", "Junk Cleanup"}, {"apps", "Applications"},
    {"files", "Large Files"},   {"analyze", "Storage Atlas"}, {"dev", "Developer tools"},
    {"activity", "My Activity"}, {"aiChat", "Assistant"},     {"settings", "Settings"},
};

void restRow(WatchedProgram& app, const char* scheme, const QString& state)
{
    app.wait(kSettleMs);
    const int frames = app.frames();
    const double cpu = app.cpuSeconds();
    app.wait(kRestMs);
    const double share = (app.cpuSeconds() - cpu) / (kRestMs / 1000.0) * 100;
    std::printf("| %-6s | %-28s | %13d | %17.2f |\n", scheme, qPrintable(state), app.frames() - frames, share);
    std::fflush(stdout);
}

// Minimises the app's shown main window through the window manager.
bool minimise(WatchedProgram& app)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--pid"), QString::number(app.pid()), QStringLiteral("--class"),
                              QStringLiteral("brimlet"), QStringLiteral("windowminimize")})
        == 0;
}

int idle(const QString& program)
{
    std::printf("| %-6s | %-28s | %13s | %17s |\n", "scheme", "page", "frames in 5 s", "CPU % of a core");
    std::printf("|%s|%s|%s|%s|\n", "--------", "------------------------------", "--------------:", "------------------:");
    int status = 0;
    for (const char* scheme : {"light", "dark"}) {
        WatchedProgram app(program, {}, {QString::fromLatin1(scheme)});
        if (app.waitForFirstFrame(kFirstFrameTimeoutMs) < 0) {
            std::fprintf(stderr, "%s rendered no frame\n", qPrintable(program));
            return 1;
        }
        for (const Page& page : kPages) {
            if (!app.runAlongside(program, {QStringLiteral("brimlet://open/") + QLatin1String(page.raw)}))
                status = 1;
            restRow(app, scheme, QString::fromLatin1(page.label));
        }
        app.runAlongside(program, {QStringLiteral("brimlet://open/dashboard")});
        app.wait(kSettleMs);
        if (!minimise(app))
            status = 1;
        restRow(app, scheme, QStringLiteral("window minimised"));
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments[1] == QLatin1String("startup"))
        return startup(arguments[2], arguments[3], arguments[4].toInt());
    if (arguments.size() == 3 && arguments[1] == QLatin1String("idle"))
        return idle(arguments[2]);
    std::fprintf(stderr, "usage: brimlet_desktop_bench startup BARE APP RUNS | idle APP\n");
    return 2;
}
