#include "Models/AppUpdateInfo.h"

#include "Models/Json.h"

#include <QChar>
#include <QList>
#include <charconv>
#include <string>

namespace {

// An ASCII-digit run as a signed 64-bit number; a run with another script's digit, a superscript
// or a fraction, or one past the 64-bit range, gives nothing.
std::optional<qint64> readRun(const std::string& run)
{
    qint64 value = 0;
    const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    if (error != std::errc() || end != run.data() + run.size())
        return std::nullopt;
    return value;
}

// Every maximal run of numeric characters (any script) separated by everything else.
QList<qint64> versionNumbers(const QString& text)
{
    QList<qint64> numbers;
    std::string run;
    bool inRun = false;
    const auto flush = [&] {
        if (inRun)
            if (const auto value = readRun(run))
                numbers.append(*value);
        run.clear();
        inRun = false;
    };
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isNumber(c)) {
            flush();
            continue;
        }
        inRun = true;
        // A non-ASCII numeric character keeps the run going but spoils it.
        run.push_back(c >= U'0' && c <= U'9' ? char(c) : 'x');
    }
    flush();
    return numbers;
}

}  // namespace

bool AppUpdateInfo::isNewer(const QString& candidate, const QString& reference)
{
    const QList<qint64> a = versionNumbers(candidate);
    const QList<qint64> b = versionNumbers(reference);
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const qint64 x = a.value(i, 0);
        const qint64 y = b.value(i, 0);
        if (x != y)
            return x > y;
    }
    return false;
}

void to_json(nlohmann::json& j, const AppUpdateInfo& info)
{
    j = {{"latestVersion", info.latestVersion}, {"trackID", info.trackID}};
}

void from_json(const nlohmann::json& j, AppUpdateInfo& info)
{
    info.latestVersion = Json::member<QString>(j, "latestVersion");
    info.trackID = Json::member<qint64>(j, "trackID");
}
