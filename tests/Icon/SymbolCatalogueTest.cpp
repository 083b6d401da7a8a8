/*
 * Checks that symbol names lead to drawable files and that rendering follows the weight and colour
 * it is given. Names come from two sides: the TkIcon cases, whose plain and filled names must be
 * in the catalogue, and the files under :/symbols, which must all render. Images are judged by
 * counting covered pixels or sampling one, so no reference pictures are needed.
 */
#include "Icon/SymbolCatalogue.h"
#include "Icon/TkIconForms.h"
#include "Icon/SymbolImage.h"
#include "Models/TkIcon.h"
#include "Support/CoveredPixels.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <gmock/gmock.h>

namespace {

// Lists the Qt resource folder itself, so a symbol added there is tested without a change here.
QStringList catalogue() { return QDir(QStringLiteral(":/symbols")).entryList(QDir::Files); }

}  // namespace

TEST(SymbolCatalogue, EveryIconHasItsPlainAndFilledSymbol)
{
    for (const TkIcon icon : allCases<TkIcon>()) {
        EXPECT_TRUE(SymbolCatalogue::contains(rawValue(icon))) << qPrintable(rawValue(icon));
        EXPECT_TRUE(SymbolCatalogue::contains(filledSymbol(icon))) << qPrintable(filledSymbol(icon));
    }
}

TEST(SymbolCatalogue, EverySymbolDrawsSomething)
{
    const QStringList files = catalogue();
    // A missing resource folder lists no files, and the loop below would then pass without having
    // tested anything.
    ASSERT_GE(files.size(), 47);
    for (const QString& file : files) {
        // Cuts the dot and a three-letter extension. The dots inside a name such as
        // doc.on.doc.fill have to stay.
        const QString name = file.chopped(4);
        const QImage image = SymbolCatalogue::render(name, QSize(48, 48), 400, Qt::black);
        ASSERT_FALSE(image.isNull()) << qPrintable(name);
        EXPECT_GT(coveredPixels(image), 40) << qPrintable(name);
    }
}

TEST(SymbolCatalogue, UnknownNamesDrawNothing)
{
    // "../symbols/bolt" would lead back to a real symbol if it were pasted into a path as it
    // stands, and "bolt.fill" looks likely but bolt has no filled form.
    for (const QString& name : {QString(), QStringLiteral("no.such.symbol"), QStringLiteral("bolt.fill"),
                                QStringLiteral("../symbols/bolt"), QStringLiteral("bolt/")}) {
        EXPECT_FALSE(SymbolCatalogue::contains(name)) << qPrintable(name);
        EXPECT_TRUE(SymbolCatalogue::render(name, QSize(24, 24), 400, Qt::black).isNull()) << qPrintable(name);
    }
}

TEST(SymbolCatalogue, FilledFormsFollowTheTable)
{
    const std::vector<std::pair<TkIcon, QString>> cases{
        {TkIcon::cloud, "cloud.fill"},        {TkIcon::copy, "doc.on.doc.fill"},
        {TkIcon::eye, "eye.fill"},            {TkIcon::folder, "folder.fill"},
        {TkIcon::mail, "envelope.fill"},      {TkIcon::panels, "square.grid.2x2.fill"},
        {TkIcon::play, "play.fill"},          {TkIcon::settings, "gearshape.fill"},
        {TkIcon::shield, "checkmark.shield.fill"}, {TkIcon::trash, "trash.fill"},
        {TkIcon::gauge, "gauge"},             {TkIcon::staroflifeFill, "staroflife.fill"},
        {TkIcon::zap, "bolt"},                {TkIcon::hardDrive, "externaldrive"},
    };
    for (const auto& [icon, symbol] : cases)
        EXPECT_EQ(filledSymbol(icon), symbol) << qPrintable(rawValue(icon));
    // The count completes the table: an icon that gains or loses a filled form changes it even
    // without a row above.
    int filled = 0;
    for (const TkIcon icon : allCases<TkIcon>())
        filled += filledSymbol(icon) != rawValue(icon);
    EXPECT_EQ(filled, 10);
}

TEST(SymbolCatalogue, AFilledImageDrawsTheFilledFormOfItsIcon)
{
    // Filling changes a name only if it belongs to an icon with a separate filled form: folder
    // becomes folder.fill, while bolt stays as it is.
    const std::vector<std::tuple<QString, bool, QString>> cases{
        {"bolt", false, "bolt"},
        {"bolt", true, "bolt"},
        {"gauge", true, "gauge"},
        {"folder", false, "folder"},
        {"folder", true, "folder.fill"},
        {"staroflife.fill", true, "staroflife.fill"},
        {"folder.fill", true, "folder.fill"},    // already a filled symbol
        {"lock.shield", true, "lock.shield"},    // a symbol outside the icon set
        {"", true, ""},
    };
    for (const auto& [symbol, filled, drawn] : cases)
        EXPECT_EQ(SymbolImage::drawnSymbol(symbol, filled), drawn) << qPrintable(symbol) << " filled " << filled;
}

TEST(SymbolCatalogue, WeightSetsTheStrokeWidth)
{
    // The width is held at both ends: 0 gives the same as 100, and 1000 the same as 900. Between
    // the listed weights it is interpolated: 450 is a quarter of the way from 2.0 at 400 to 2.5 at
    // 600, so 2.0 + 0.25 * 0.5 = 2.125.
    const std::vector<std::pair<int, double>> cases{
        {0, 1.0}, {100, 1.0}, {300, 1.5}, {400, 2.0}, {450, 2.125}, {600, 2.5}, {700, 2.75}, {900, 3.25}, {1000, 3.25}};
    for (const auto& [weight, width] : cases)
        EXPECT_DOUBLE_EQ(SymbolCatalogue::strokeWidth(weight), width) << weight;

    // Both checks are needed: the new width must appear, and no element may keep the width of 2
    // that belongs to weight 400.
    EXPECT_TRUE(SymbolCatalogue::svg(QStringLiteral("bolt"), 700).contains("stroke-width=\"2.75\""));
    EXPECT_FALSE(SymbolCatalogue::svg(QStringLiteral("bolt"), 700).contains("stroke-width=\"2\""));
    const int thin = coveredPixels(SymbolCatalogue::render(QStringLiteral("xmark"), QSize(48, 48), 100, Qt::black));
    const int bold = coveredPixels(SymbolCatalogue::render(QStringLiteral("xmark"), QSize(48, 48), 900, Qt::black));
    // The strokes are 1.0 and 3.25 wide. Asking for only twice the pixels leaves room for partly
    // covered edges.
    EXPECT_GT(bold, thin * 2);
}

TEST(SymbolCatalogue, DrawsInTheGivenColourOnly)
{
    const QImage image = SymbolCatalogue::render(QStringLiteral("folder.fill"), QSize(32, 32), 400, QColor(255, 0, 0, 128));
    // The colour is translucent, so the pixel also shows that the alpha is passed on; rounding may
    // move it by one step.
    const QColor centre = image.pixelColor(16, 18);
    EXPECT_EQ(centre.red(), 255);
    EXPECT_EQ(centre.green(), 0);
    EXPECT_NEAR(centre.alpha(), 128, 1);
}
