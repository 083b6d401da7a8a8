#include "Models/Json.h"
#include "Models/SupportedLanguage.h"
#include "Platform/Paths.h"
#include "Support/QtPrinters.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString sourceFolder = QStringLiteral(BRIMLET_SOURCE_DIR "/src");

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

struct Source {
    QString file;  // relative to the sources' folder
    QString code;
};

QList<Source> sourcesIn(const QString& folder)
{
    QList<Source> sources;
    QDirIterator files(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile source(files.next());
        if (source.open(QIODevice::ReadOnly))
            sources.append({source.fileName().mid(folder.size() + 1), QString::fromUtf8(source.readAll())});
    }
    return sources;
}

struct Lookup {
    qsizetype start;  // the key's first literal
    qsizetype end;
    QString text;
};

// The lookups of a source by a literal key (L10n::tr, format, plural and formatPlural in C++,
// L10n.tr and L10n.plural in QML). Adjacent literals are one text, as the compiler joins them,
// inside QStringLiteral too; so are literals joined with "+" in QML.
QList<Lookup> lookupsIn(const QString& code)
{
    static const QRegularExpression call(QStringLiteral(R"(L10n(?:::|\.)(?:tr|format|formatPlural|plural)\(\s*)"));
    static const QRegularExpression literal(
        QStringLiteral(R"re(\s*(?:\+\s*)?(?:(?:QStringLiteral|QString::fromUtf8)\(((?:\s*"(?:[^"\\]|\\.)*")+)\s*\)|"((?:[^"\\]|\\.)*)"))re"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QList<Lookup> lookups;
    for (const QRegularExpressionMatch& found : call.globalMatch(code)) {
        const qsizetype lineStart = code.lastIndexOf(QLatin1Char('\n'), found.capturedStart()) + 1;
        if (code.mid(lineStart, found.capturedStart() - lineStart).contains(QStringLiteral("//")))
            continue;  // an example in a comment
        Lookup lookup{found.capturedEnd(), found.capturedEnd(), {}};
        for (auto part = literal.match(code, lookup.end, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
             part.hasMatch();
             part = literal.match(code, lookup.end, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)) {
            for (const QRegularExpressionMatch& inside : piece.globalMatch(part.captured(1)))
                lookup.text += unescaped(inside.captured(1));
            lookup.text += unescaped(part.captured(2));
            lookup.end = part.capturedEnd();
        }
        if (lookup.end > lookup.start)
            lookups.append(lookup);
    }
    return lookups;
}

// The texts the sources look up by a literal key, each with the files that use it.
QMap<QString, QStringList> lookedUpTexts(const QString& folder)
{
    QMap<QString, QStringList> texts;
    for (const Source& source : sourcesIn(folder))
        for (const Lookup& lookup : lookupsIn(source.code))
            texts[lookup.text] << source.file;
    return texts;
}

struct Literal {
    qsizetype at;
    QString text;
};

// The string literals of a source outside comments (raw C++ literals hold code, not texts).
QList<Literal> literalsIn(const QString& code)
{
    QList<Literal> literals;
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code.mid(i, 2) == QLatin1String("//")) {
            i = code.indexOf(QLatin1Char('\n'), i);
        } else if (code.mid(i, 2) == QLatin1String("/*")) {
            i = code.indexOf(QStringLiteral("*/"), i + 2);
            i = i < 0 ? -1 : i + 1;
        } else if (code[i] == QLatin1Char('"') && i > 0 && code[i - 1] == QLatin1Char('R')) {
            i = code.indexOf(QStringLiteral(")\""), i);
            i = i < 0 ? -1 : i + 1;
        } else if (code[i] == QLatin1Char('"') || (code[i] == QLatin1Char('\'') && (i == 0 || !code[i - 1].isLetterOrNumber()))) {
            const QChar quote = code[i];
            qsizetype end = i + 1;
            while (end < code.size() && code[end] != quote)
                end += code[end] == QLatin1Char('\\') ? 2 : 1;
            if (quote == QLatin1Char('"'))
                literals.append({i, unescaped(code.mid(i + 1, end - i - 1))});
            i = end;
        }
        if (i < 0)
            break;
    }
    return literals;
}

// The folders whose code makes what the windows show: the views, their models and the store.
const QStringList shownFolders{"Pages", "Shell", "MenuBar", "State", "Formatters", "Kit", "Preview"};

// Literal texts that reach the screen without a lookup. In QML: a literal with words given to a
// property that is shown (text, title, label…) outside a lookup. In C++: a literal that reads as
// words and is no catalogue key (a table of keys is looked up where it is shown), outside a
// lookup, a log line, a thrown decode error or a registration's reason. Each with its file.
QMap<QString, QStringList> shownUnlookedTexts(const QList<Source>& sources, const QSet<QString>& keys)
{
    static const QRegularExpression shownProperty(QStringLiteral(
        R"((?:^|[{;]\s*)(?:text|title|subtitle|label|message|placeholderText|tooltip|description|Accessible\.name|Accessible\.description)\s*:[^;{}]*$)"));
    static const QRegularExpression notShown(
        QStringLiteral(R"(AppLog::|qWarning|qDebug|qInfo|qCritical|\bthrow\b|QML_UNCREATABLE|static_assert|Q_ASSERT)"));
    static const QRegularExpression words(QStringLiteral(R"([^\W\d_]{2,} +[^\W\d_]|[^\W\d_]{2,}[.!?…]$|^\p{Lu}\p{Ll}{2,}$)"));
    static const QRegularExpression anyWord(QStringLiteral(R"([^\W\d_]{2})"));
    QMap<QString, QStringList> texts;
    for (const Source& source : sources) {
        const QList<Lookup> lookups = lookupsIn(source.code);
        const bool qml = source.file.endsWith(QLatin1String(".qml"));
        for (const Literal& literal : literalsIn(source.code)) {
            if (std::any_of(lookups.cbegin(), lookups.cend(), [&](const Lookup& l) { return literal.at >= l.start && literal.at < l.end; }))
                continue;
            const qsizetype lineStart = source.code.lastIndexOf(QLatin1Char('\n'), literal.at) + 1;
            const QString before = source.code.mid(lineStart, literal.at - lineStart);
            const QString line = source.code.mid(lineStart, source.code.indexOf(QLatin1Char('\n'), literal.at) - lineStart);
            // A log call may wrap its text onto the next line: the statement's start says what it is.
            const qsizetype statementStart = std::max({source.code.lastIndexOf(QLatin1Char(';'), literal.at),
                                                       source.code.lastIndexOf(QLatin1Char('{'), literal.at),
                                                       source.code.lastIndexOf(QLatin1Char('}'), literal.at)}) + 1;
            const QString statement = source.code.mid(statementStart, literal.at - statementStart);
            const bool logged = notShown.match(line).hasMatch() || notShown.match(statement).hasMatch();
            const bool shown = qml ? shownProperty.match(before).hasMatch() && literal.text.contains(anyWord)
                                   : !logged && literal.text.contains(words) && !keys.contains(literal.text);
            if (shown)
                texts[literal.text] << source.file;
        }
    }
    return texts;
}

QSet<QString> catalogueKeys(const QString& code)
{
    QFile file(Paths::resources() + QStringLiteral("/i18n/%1.json").arg(code));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto catalogue = Json::parse(file.readAll());
    QSet<QString> keys;
    if (catalogue && catalogue->is_object())
        for (const auto& [key, value] : catalogue->items())
            keys.insert(QString::fromStdString(key));
    return keys;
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
        e = L10n::tr(QStringLiteral("Inside one "
                                    "literal")) + ")";
    )src");
    write("View.qml", R"src(
        text: L10n.tr("Joined " + "in QML", page.language)
        label: L10n.tr("Count", page.language) + ":"
        tip: L10n.tr("Quoted \"word\" \u00b7 sign", page.language)
    )src");
    const QMap<QString, QStringList> texts = lookedUpTexts(sources.path());
    EXPECT_EQ(texts.keys(), (QStringList{"%lld items", "Count", "Inside one literal", "Joined in QML", "Plain",
                                         QString::fromUtf8("Quoted \"word\" · sign"), "Two parts %@"}));
    EXPECT_EQ(texts.value("Plain"), QStringList{"Model.cpp"});
    EXPECT_FALSE(hasWords(QStringLiteral("%1$@ · %2$@")));
    EXPECT_FALSE(hasWords(QStringLiteral("%lld/%lld")));
    EXPECT_TRUE(hasWords(QStringLiteral("%@ free")));
}

// A text missing from a catalogue shows in English whatever the UI language. The English
// catalogue holds only plural forms: its keys are the English texts themselves.
TEST(Catalogues, EveryTextLookedUpInTheSourcesIsTranslated)
{
    const QMap<QString, QStringList> texts = lookedUpTexts(sourceFolder);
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

TEST(Catalogues, TheScanFindsLiteralsShownWithoutALookup)
{
    const QList<Source> sources{
        {"View.qml", R"src(
            Text { text: "Shown as is" }
            Text { text: L10n.tr("Looked up", v.language); color: "#fff" }
            Row { label: busy ? "Busy now" : L10n.tr("Idle", v.language); objectName: "row" + "Label" }
            Text { text: "" }  // text: "In a comment"
            Item { Accessible.name: "Named" }
        )src"},
        {"Model.cpp", R"src(
            a = QStringLiteral("No matches.");
            b = L10n::tr("Looked up text");
            c = QStringLiteral("symbol.name");
            d = QStringLiteral("Apps");  // a key of the catalogue, looked up where it is shown
            e = QStringLiteral(" free of ");
            AppLog::info(QStringLiteral("scan"), QStringLiteral("scan started now"));
            f = 1'500'000; g = QStringLiteral("Never");
            /* QStringLiteral("Commented out") */
        )src"},
    };
    const QMap<QString, QStringList> texts = shownUnlookedTexts(sources, {QStringLiteral("Apps")});
    EXPECT_EQ(texts.keys(), (QStringList{" free of ", "Busy now", "Named", "Never", "No matches.", "Shown as is"}));
    EXPECT_EQ(texts.value("Never"), QStringList{"Model.cpp"});
}

// A literal that reaches the screen without a lookup shows in English whatever the UI language.
// The few that are not words of a language are named here with the reason.
TEST(Catalogues, NoTextIsShownWithoutALookup)
{
    const QMap<QString, QString> asTheyStand{
        {"Pages/DevTools/DevToolsRules.cpp", "names of languages and tools"},
        {"Pages/Chat/MarkdownCodeCard.qml", "the code block's label, a programming term"},
        {"State/AIChatSystemText.cpp", "the model's instructions, always in English"},
        {"Formatters/DebugFormatters.cpp", "the debug ribbon, for developers"},
    };
    QList<Source> sources;
    for (const QString& folder : shownFolders)
        for (Source& source : sourcesIn(sourceFolder + QLatin1Char('/') + folder))
            if (!asTheyStand.contains(folder + QLatin1Char('/') + source.file))
                sources.append({folder + QLatin1Char('/') + source.file, source.code});
    ASSERT_GT(sources.size(), 100);
    const QMap<QString, QStringList> texts = shownUnlookedTexts(sources, catalogueKeys(QStringLiteral("de")));
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        if (text.key() != QLatin1String("Brimlet"))  // the name of the program
            ADD_FAILURE() << text.key().toStdString() << " (" << text.value().join(QStringLiteral(", ")).toStdString() << ")";
    }
}

// Each catalogue speaks to the user in one form: German and Italian, Spanish the familiar one,
// French and Brazilian Portuguese the polite one. Words of the other form are looked for in the
// translations, as whole words.
TEST(Catalogues, EachAddressesTheUserInOneForm)
{
    const struct {
        const char* language;
        const char* otherForm;
    } cases[] = {
        {"de", R"(\b(Sie|Ihr|Ihre|Ihrem|Ihren|Ihrer|Ihres|Ihnen)\b)"},
        {"es", R"((?i)\b(usted|ustedes)\b)"},
        {"fr", R"((?i)\b(tu|toi|ton|ta|tes|te)\b)"},
        {"it", R"(\b(Lei|Suo|Sua|Suoi|Sue|La preghiamo)\b)"},
        {"pt-BR", R"((?i)\b(tu|teu|tua|teus|tuas|contigo)\b)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        QFile file(Paths::resources() + QStringLiteral("/i18n/%1.json").arg(QString::fromLatin1(c.language)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto catalogue = Json::parse(file.readAll());
        ASSERT_TRUE(catalogue && catalogue->is_object());
        const QRegularExpression otherForm(QString::fromUtf8(c.otherForm), QRegularExpression::UseUnicodePropertiesOption);
        for (const auto& [key, value] : catalogue->items()) {
            QStringList forms;
            if (value.is_string())
                forms << QString::fromStdString(value.get<std::string>());
            else if (value.is_object())
                for (const auto& [category, form] : value.items())
                    forms << QString::fromStdString(form.is_string() ? form.get<std::string>() : std::string());
            for (const QString& form : forms)
                EXPECT_FALSE(form.contains(otherForm)) << key << ": " << form.toStdString();
        }
    }
}
