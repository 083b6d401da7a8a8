/*
 * Draws provider icons into small transparent images and checks which pixels received ink. Logos
 * points BRIMLET_RESOURCES at a temporary folder, a test writes SVG files there, and draw paints a
 * ProviderIcon that uses such a logo or falls back on a symbol. A logo that has been loaded is
 * kept, so the drawing tests each use a provider of their own.
 */
#include "Icon/ProviderIcon.h"
#include "Icon/SymbolCatalogue.h"
#include "Services/AI/AIProviders.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
const QByteArray kWide = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="#0000ff"/></svg>)";

// A resources folder of our own for one test.
class Logos {
public:
    // Members are built before the body runs, so the old value is saved before it is replaced. The
    // destructor body runs while m_dir still exists, so the variable is changed back before the
    // folder goes.
    Logos() : m_saved(qgetenv("BRIMLET_RESOURCES")) { qputenv("BRIMLET_RESOURCES", m_dir.path().toLocal8Bit()); }
    ~Logos() { qputenv("BRIMLET_RESOURCES", m_saved); }

    void write(const QString& name, const QByteArray& content) const
    {
        // Truncating lets a test replace a logo by shorter content without a tail of the old one.
        // The file is flushed and closed when it goes out of scope, so the content is on disk once
        // write returns.
        QFile file(m_dir.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// The icon drawn into a transparent square image of `side` pixels.
QImage draw(AIProviderID provider, qreal side)
{
    // The item is painted directly, without a window or a layout, so its size has to be set by
    // hand.
    ProviderIcon icon;
    icon.setProvider(rawValue(provider));
    icon.setEdge(side);
    icon.setWidth(side);
    icon.setHeight(side);
    icon.setColor(Qt::black);
    QImage image(static_cast<int>(side), static_cast<int>(side), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter);
    return image;
}

// The rectangle of pixels that are not transparent.
QRect inked(const QImage& image)
{
    // Uniting a null rectangle with a pixel gives just that pixel, so the box starts at the first
    // inked one. A fully transparent image gives back an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace

TEST(ProviderIcon, EveryProviderHasASymbolToFallBackOn)
{
    for (AIProviderID provider : AIProviders::all())
        EXPECT_TRUE(SymbolCatalogue::contains(AIProviders::symbol(provider))) << AIProviders::symbol(provider).toStdString();
}

TEST(ProviderIcon, WithoutALogoTheSymbolFillsThreeQuartersOfTheSquare)
{
    Logos logos;
    EXPECT_EQ(ProviderIcon::image(AIProviderID::cerebras), nullptr);
    const QImage image = draw(AIProviderID::cerebras, 40);
    const QRect box = inked(image);
    ASSERT_FALSE(box.isEmpty());
    // Three quarters of 40 is 30, which leaves a margin of 5 on each side. A symbol need not fill
    // that square, hence the test for containment and the lower bound on the width.
    EXPECT_TRUE(QRect(5, 5, 30, 30).contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    EXPECT_GT(box.width(), 20);
}

TEST(ProviderIcon, ALogoIsReadOnceAndAnUnreadableOneIsTriedAgain)
{
    Logos logos;
    logos.write(QStringLiteral("groq.svg"), "<svg this is not");
    EXPECT_EQ(ProviderIcon::image(AIProviderID::groq), nullptr);
    EXPECT_FALSE(inked(draw(AIProviderID::groq, 24)).isEmpty());  // the symbol instead

    logos.write(QStringLiteral("groq.svg"), kSquare);
    const auto first = ProviderIcon::image(AIProviderID::groq);
    ASSERT_NE(first, nullptr);
    // The file is now broken, so a second read would give no logo, and a fresh copy would differ
    // as a pointer.
    logos.write(QStringLiteral("groq.svg"), "<svg broken later");
    EXPECT_EQ(ProviderIcon::image(AIProviderID::groq), first);  // kept, not read again

    // Drawn at two sizes from the one logo, in its own colour, filling the square.
    for (qreal side : {16.0, 48.0}) {
        const QImage image = draw(AIProviderID::groq, side);
        EXPECT_EQ(inked(image), QRect(0, 0, int(side), int(side)));
        EXPECT_EQ(image.pixelColor(int(side) / 2, int(side) / 2), QColor(Qt::red));
    }
}

TEST(ProviderIcon, ALogoThatIsNotSquareFitsWithoutDistortion)
{
    EXPECT_EQ(ProviderIcon::logoRect(QSizeF(20, 10), 22), QRectF(0, 5.5, 22, 11));
    EXPECT_EQ(ProviderIcon::logoRect(QSizeF(10, 40), 20), QRectF(7.5, 0, 5, 20));
    EXPECT_EQ(ProviderIcon::logoRect(QSizeF(5, 5), 30), QRectF(0, 0, 30, 30));

    Logos logos;
    logos.write(QStringLiteral("mistral.svg"), kWide);
    const QImage image = draw(AIProviderID::mistral, 40);
    EXPECT_EQ(inked(image), QRect(0, 10, 40, 20));
}
