#pragma once

#include "Models/Json.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <stop_token>
#include <string>

// The only place that runs the Dunlin cleanup engine as a program: it unpacks the engine from
// the resources into the data folder, keeps it in step with the bundled revision, and runs it
// through /bin/bash with a fixed environment and a time-out.
//
// The runners block the calling thread until the engine has ended; callers run them on a worker.
// File and launch errors of the platform are passed on as std::system_error (std::filesystem
// errors included).
namespace DunlinRuntime {

class Failure : public std::exception {
public:
    enum class Kind { extractionFailed, timedOut, exitFailure, decode, notAvailable };

    static Failure extractionFailed(const QString& message);
    static Failure timedOut(double after);
    static Failure exitFailure(int status, const QString& standardError);
    static Failure decode(const QString& underlying, const QString& raw);
    static Failure notAvailable();

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }  // tar's output, the engine's error output
    double after() const { return m_after; }
    int status() const { return m_status; }
    const QString& underlying() const { return m_underlying; }
    const QString& raw() const { return m_raw; }

    QString description() const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    explicit Failure(Kind kind);
    Failure& described();

    Kind m_kind;
    QString m_message;
    double m_after = 0;
    int m_status = 0;
    QString m_underlying;
    QString m_raw;
    std::string m_what;
};

// True when an unpacked engine exists or the resources hold the archive; unpacks nothing.
bool isAvailable();

// Unpacks the bundled engine when it is missing, of another revision, or its program no longer
// matches the checksum packed with it, and returns the path of its executable. Concurrent callers, in this process or another, unpack one at a time.
QString ensureInstalled();

// Runs the engine and calls onLine, on the calling thread, for every line of its standard
// output that is valid UTF-8. A stop request terminates the engine and returns normally; the
// exit status is not looked at. Throws Failure::timedOut when the time-out passes first.
void runStreaming(const QStringList& arguments, double timeout, const std::function<void(const QString&)>& onLine,
                  std::stop_token stop = {});

// Runs the engine to its end and returns its standard output (empty when not valid UTF-8).
// Throws Failure::timedOut, or Failure::exitFailure for a non-zero exit status.
QString run(const QStringList& arguments, double timeout);

// The text from its first "{" or "[" on (all of it when it holds neither).
QString jsonPart(const QString& text);

// run(), then the JSON that follows any banner decoded into T; a decoding error is thrown as
// Failure::decode. So is a reply nested deeper than Json::maxDepth, which the decoding would
// walk by recursion until the stack ran out.
template <typename T>
T runJSON(const QStringList& arguments, double timeout)
{
    const QString raw = jsonPart(run(arguments, timeout));
    const QByteArray bytes = raw.toUtf8();
    if (Json::nestsDeeperThan(bytes))
        throw Failure::decode(QStringLiteral("nested deeper than %1 levels").arg(Json::maxDepth), raw);
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end()).get<T>();
    } catch (const std::exception& error) {
        throw Failure::decode(QString::fromUtf8(error.what()), raw);
    }
}

}  // namespace DunlinRuntime
