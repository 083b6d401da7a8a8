#include "Models/Json.h"
#include "Models/SupportedLanguage.h"
#include "Platform/Paths.h"
#include "Support/QtPrinters.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString unescaped(const QString& literal)
{
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != QLatin1Char('\\') || i + 1 == literal.size()) {
            text += literal[i];
            continue;
        }
        const QChar next = literal[++i];
        if (next == QLatin1Char('u') && i + 4 < literal.size()) {
            text += QChar(literal.mid(i + 1, 4).toUShort(nullptr, 16));
            i += 4;
        } else {
            text += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next;
        }
    }
    return text;
}

// The texts the sources look up by a literal key (L10n::tr, format, plural and formatPlural in
// C++, L10n.tr and L10n.plural in QML), each with the files that use it. Adjacent literals are one
// text, as the compiler joins them; so are literals joined with "+" in QML.
QMap<QString, QStringList> lookedUpTexts(const QString& sources)
{
    static const QRegularExpression call(QStringLiteral(R"(L10n(?:::|\.)(?:tr|format|formatPlural|plural)\(\s*)"));
    static const QRegularExpression literal(
        QStringLiteral(R"re(\s*(?:\+\s*)?(?:(?:QStringLiteral|QString::fromUtf8)\("((?:[^"\\]|\\.)*)"\)|"((?:[^"\\]|\\.)*)"))re"));
    QMap<QString, QStringList> texts;
    QDirIterator files(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString code = QString::fromUtf8(source.readAll());
        for (const QRegularExpressionMatch& found : call.globalMatch(code)) {
            const qsizetype lineStart = code.lastIndexOf(QLatin1Char('\n'), found.capturedStart()) + 1;
            if (code.mid(lineStart, found.capturedStart() - lineStart).contains(QStringLiteral("//")))
                continue;  // an example in a comment
            QString text;
            qsizetype at = found.capturedEnd();
            bool any = false;
            for (auto part = literal.match(code, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
                 part.hasMatch();
                 part = literal.match(code, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)) {
                text += unescaped(part.captured(1) + part.captured(2));
                at = part.capturedEnd();
                any = true;
            }
            if (any)
                texts[text] << file.mid(sources.size() + 1);
        }
    }
    return texts;
}

// A pattern made only of placeholders and signs ("%1$@ · %2$@", "%lld/%lld") reads the same in
// every language.
bool hasWords(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(%(\d\$)?(@|lld|d|\.\df|%))"));
    static const QRegularExpression word(QStringLiteral(R"(\p{L}{2})"));
    return QString(text).remove(placeholder).contains(word);
}

}  // namespace

TEST(Catalogues, TheScanReadsKeysAsTheCompilerAndTheQmlEngineDo)
{
    QTemporaryDir sources;
    const auto write = [&](const char* name, const char* code) {
        QFile file(sources.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(code);
    };
    write("Model.cpp", R"src(
        a = L10n::tr("Plain");
        b = L10n::format("Two "
                         "parts %@", name);
        c = L10n::formatPlural(QStringLiteral("%lld items"), n, n);
        d = L10n::tr(computed);  // L10n::tr("In a comment")
    )src");
    write("View.qml", R"src(
        text: L10n.tr("Joined " + "in QML", page.language)
        label: L10n.tr("Count", page.language) + ":"
        tip: L10n.tr("Quoted \"word\" \u00b7 sign", page.language)
    )src");
    const QMap<QString, QStringList> texts = lookedUpTexts(sources.path());
    EXPECT_EQ(texts.keys(), (QStringList{"%lld items", "Count", "Joined in QML", "Plain", QString::fromUtf8("Quoted \"word\" · sign"),
                                         "Two parts %@"}));
    EXPECT_EQ(texts.value("Plain"), QStringList{"Model.cpp"});
    EXPECT_FALSE(hasWords(QStringLiteral("%1$@ · %2$@")));
    EXPECT_FALSE(hasWords(QStringLiteral("%lld/%lld")));
    EXPECT_TRUE(hasWords(QStringLiteral("%@ free")));
}

// A text missing from a catalogue shows in English whatever the UI language. The English
// catalogue holds only plural forms: its keys are the English texts themselves.
TEST(Catalogues, EveryTextLookedUpInTheSourcesIsTranslated)
{
    const QMap<QString, QStringList> texts = lookedUpTexts(QStringLiteral(BRIMLET_SOURCE_DIR "/src"));
    ASSERT_TRUE(texts.contains(QStringLiteral("Show in File Manager")));  // the scan reached the sources
    for (const SupportedLanguage& language : SupportedLanguage::all()) {
        if (language.code == QLatin1String("en"))
            continue;
        SCOPED_TRACE(language.code.toStdString());
        QFile file(Paths::resources() + QStringLiteral("/i18n/%1.json").arg(language.code));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto catalogue = Json::parse(file.readAll());
        ASSERT_TRUE(catalogue && catalogue->is_object());
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
            if (hasWords(text.key())) {
                EXPECT_TRUE(catalogue->contains(text.key().toStdString()))
                    << text.key().toStdString() << " (" << text.value().join(QStringLiteral(", ")).toStdString() << ")";
            }
        }
    }
}
