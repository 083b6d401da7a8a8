/*
 * Checks that the model name comes from the first file in the list that yields one, passing over
 * missing and blank files, with "unknown" when none is left.
 */
#include "Platform/HardwareModel.h"
#include "Support/TempHome.h"

#include <gtest/gtest.h>

TEST(HardwareModel, FirstReadableNameWins)
{
    TempHome home;
    const QString missing = home.path(QStringLiteral("missing"));
    const QString empty = home.write(QStringLiteral("empty"), "\n");
    const QString product = home.write(QStringLiteral("product_name"), "ThinkPad X1 Carbon\n");
    // The length of 27 covers the 22 characters of the name, the zero byte and "junk", so the test
    // shows that reading stops at the zero byte.
    const QString tree = home.write(QStringLiteral("model"), QByteArray("Raspberry Pi 4 Model B\0junk", 27));
    struct Case {
        QStringList files;
        QString model;
    };
    const Case cases[] = {
        {{product, tree}, QStringLiteral("ThinkPad X1 Carbon")},
        {{missing, tree}, QStringLiteral("Raspberry Pi 4 Model B")},
        {{empty, tree}, QStringLiteral("Raspberry Pi 4 Model B")},
        {{missing, empty}, QStringLiteral("unknown")},
        {{}, QStringLiteral("unknown")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HardwareModel::fromFiles(c.files), c.model) << c.files.join(QLatin1Char(',')).toStdString();
}
