#pragma once

#include "Support/ScriptedHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <utility>

// Model answers in the OpenAI-compatible stream form, for the scripted loopback server.
namespace ChatScript {

inline QByteArray event(const QJsonObject& object)
{
    return "data: " + QJsonDocument(object).toJson(QJsonDocument::Compact) + "\n\n";
}

inline QByteArray textPiece(const QString& text)
{
    return event({{"choices", QJsonArray{QJsonObject{{"delta", QJsonObject{{"content", text}}}}}}});
}

// One step of text pieces, then its end.
inline ScriptedHttpServer::Response text(const QStringList& pieces, int delayMs = 0)
{
    QList<QByteArray> stream;
    for (const QString& piece : pieces)
        stream << textPiece(piece);
    stream << event({{"choices", QJsonArray{QJsonObject{{"delta", QJsonObject()}, {"finish_reason", "stop"}}}}}) + "data: [DONE]\n\n";
    return ScriptedHttpServer::Response::events(stream, delayMs);
}

// One step with some text first, then these calls (name and arguments), then its end.
inline ScriptedHttpServer::Response calls(const QList<std::pair<QString, QJsonObject>>& toolCalls, const QString& before = {})
{
    QList<QByteArray> stream;
    if (!before.isEmpty())
        stream << textPiece(before);
    QJsonArray fragments;
    for (qsizetype i = 0; i < toolCalls.size(); ++i)
        fragments.append(QJsonObject{
            {"index", int(i)},
            {"id", QStringLiteral("call-%1").arg(i)},
            {"function", QJsonObject{{"name", toolCalls[i].first},
                                     {"arguments", QString::fromUtf8(QJsonDocument(toolCalls[i].second).toJson(QJsonDocument::Compact))}}}});
    stream << event({{"choices", QJsonArray{QJsonObject{{"delta", QJsonObject{{"tool_calls", fragments}}}}}}});
    stream << event({{"choices", QJsonArray{QJsonObject{{"delta", QJsonObject()}, {"finish_reason", "tool_calls"}}}}}) + "data: [DONE]\n\n";
    return ScriptedHttpServer::Response::events(stream);
}

// The tool results a request sent back to the model, in order, as JSON values.
inline QList<QJsonValue> toolResults(const ScriptedHttpServer::Request& request)
{
    QList<QJsonValue> results;
    for (const QJsonValue& message : request.json()["messages"].toArray()) {
        if (message["role"] != QLatin1String("tool"))
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(message["content"].toString().toUtf8());
        results << (document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    }
    return results;
}

}  // namespace ChatScript
