/*
 * Checks how an application's icon file is found, both inside its bundle and in icon themes on
 * disk. Each test builds its own tree under a TempHome: bundleWithIcon makes a bundle whose
 * property list names an icon, and makeTheme writes a theme's index but no icons. The icon files
 * are written separately, and the path that home.write returns is then the value a lookup has to
 * give. An icon that can't be found shows up as an empty string, not as an error.
 */
#include "Platform/AppIconSource.h"
#include "Support/AppBundleFixture.h"
#include "Support/TempHome.h"

#include <gmock/gmock.h>

namespace {

QString bundleWithIcon(const TempHome& home, const QString& iconFile)
{
    return AppBundleFixture::make(home.path(QStringLiteral("Applications")), QStringLiteral("Editor.app"),
                                  {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("org.example.Editor")},
                                   {QStringLiteral("CFBundleName"), QStringLiteral("Text Editor")},
                                   {QStringLiteral("CFBundleIconFile"), iconFile}});
}

// A theme under `base`/icons/`theme` with the given folders (name, index.theme group lines).
void makeTheme(const TempHome& home, const QString& base, const QString& theme,
               const QList<std::pair<QString, QString>>& folders)
{
    QStringList names;
    QString groups;
    for (const auto& [name, lines] : folders) {
        names << name;
        groups += QStringLiteral("[%1]\n%2\n").arg(name, lines);
    }
    // The index lists the folders twice, joined by commas under Directories and then as one group
    // each, as the icon theme format wants. For Mint it reads Directories=32x32/apps,128x128/apps,
    // followed by the groups [32x32/apps] and [128x128/apps]. The arg call with several texts
    // fills the places in one pass, so a percent sign inside a value isn't taken for another
    // place.
    home.write(base + QStringLiteral("/icons/") + theme + QStringLiteral("/index.theme"),
               QStringLiteral("[Icon Theme]\nName=%1\nDirectories=%2\n\n%3").arg(theme, names.join(QLatin1Char(',')), groups).toUtf8());
}

}  // namespace

TEST(AppIconSource, TheBundleNamesItsOwnIconFile)
{
    TempHome home;
    struct Case {
        const char* iconFile;
        const char* onDisk;  // written under Contents/Resources, or nothing
        bool found;
    };
    const Case cases[] = {
        {"Editor.icns", "Editor.icns", true},
        {"Editor", "Editor.icns", true},       // the suffix may be left out
        {"Editor.png", "Editor.png", true},
        {"Missing.icns", nullptr, false},
        {"../Info.plist", nullptr, false},      // never outside the resources folder
        {"Sub/Editor.icns", "Sub/Editor.icns", false},
    };
    // All rows use the same home and bundle name, so each one makes Editor.app again with another
    // CFBundleIconFile.
    for (const Case& c : cases) {
        const QString bundle = bundleWithIcon(home, QString::fromUtf8(c.iconFile));
        QString expected;
        // Sub/Editor.icns is really written although it must not be found, so that row shows the
        // name being refused for its folder part and not for a missing file.
        if (c.onDisk)
            expected = home.write(QStringLiteral("Applications/Editor.app/Contents/Resources/") + QString::fromUtf8(c.onDisk), "x");
        // An empty and a null QString compare equal, so this accepts either as "no icon".
        EXPECT_EQ(AppIconSource::bundleIcon(bundle), c.found ? expected : QString()) << c.iconFile;
    }
}

// The order matters, since themeIcon is given such a list and the names come most specific first:
// the identifier, the name as written, then lower-case forms. "Text Editor" becomes "text-editor",
// with a hyphen for the space.
TEST(AppIconSource, TheThemeKnowsAnApplicationByItsIdentifierAndItsNames)
{
    TempHome home;
    const QString bundle = bundleWithIcon(home, QStringLiteral("Editor"));
    EXPECT_EQ(AppIconSource::themeNames(bundle, QStringLiteral("Text Editor")),
              (QStringList{QStringLiteral("org.example.Editor"), QStringLiteral("Editor"), QStringLiteral("editor"),
                           QStringLiteral("text-editor")}));
    // A plain file has no identifier, so its names come from the display name and its MIME type:
    // text/plain gives text-plain, then the generic text-x-generic.
    EXPECT_EQ(AppIconSource::themeNames(home.write(QStringLiteral("notes.txt")), QStringLiteral("Notes")),
              (QStringList{QStringLiteral("notes"), QStringLiteral("text-plain"), QStringLiteral("text-x-generic")}));
    // A display name of ".." adds nothing to the list, so it can't end up as part of a path in a
    // theme folder; the bundle's other names stay.
    EXPECT_EQ(AppIconSource::themeNames(bundle, QStringLiteral("..")), (QStringList{QStringLiteral("org.example.Editor"), QStringLiteral("Editor"), QStringLiteral("editor")}));
}

TEST(AppIconSource, ThemeLookupTakesTheNearestSizeTheThemeThenHicolorThenPixmaps)
{
    TempHome home;
    const QString base = QStringLiteral("data");
    makeTheme(home, base, QStringLiteral("Mint"),
              {{QStringLiteral("32x32/apps"), QStringLiteral("Size=32\nType=Fixed")},
               {QStringLiteral("128x128/apps"), QStringLiteral("Size=128\nType=Fixed")}});
    makeTheme(home, base, QStringLiteral("hicolor"),
              {{QStringLiteral("48x48/apps"), QStringLiteral("Size=48\nType=Fixed")},
               {QStringLiteral("scalable/apps"), QStringLiteral("Size=128\nMinSize=96\nMaxSize=512\nType=Scalable")}});
    // The file contents don't matter here, as themeIcon answers with a path. The editor icon
    // exists only in Mint, the notes icon only in hicolor and the paint icon only in pixmaps, so
    // each result tells which place was used.
    const QString themed32 = home.write(base + QStringLiteral("/icons/Mint/32x32/apps/editor.png"), "x");
    const QString themed128 = home.write(base + QStringLiteral("/icons/Mint/128x128/apps/editor.png"), "x");
    const QString hicolor48 = home.write(base + QStringLiteral("/icons/hicolor/48x48/apps/notes.png"), "x");
    const QString scalable = home.write(base + QStringLiteral("/icons/hicolor/scalable/apps/notes.svg"), "x");
    const QString pixmap = home.write(base + QStringLiteral("/pixmaps/paint.png"), "x");
    // The first folder holds no theme at all, so a lookup has to go on to the next one instead of
    // stopping there.
    const QStringList folders{home.path(QStringLiteral("elsewhere")), home.path(base)};

    struct Case {
        QStringList names;
        QString theme;
        int size;
        QString expected;
    };
    // With size 40 in Mint, 32 is 8 away and 128 is 88 away, so the 32 icon wins. A name that no
    // place has, such as "missing", is passed over and the next name is tried.
    const Case cases[] = {
        {{QStringLiteral("editor")}, QStringLiteral("Mint"), 128, themed128},
        {{QStringLiteral("editor")}, QStringLiteral("Mint"), 40, themed32},
        {{QStringLiteral("editor")}, QStringLiteral("Other"), 128, QString()},  // only in Mint
        {{QStringLiteral("notes")}, QStringLiteral("Mint"), 128, scalable},     // Mint has none: hicolor's scalable one
        {{QStringLiteral("notes")}, QStringLiteral("Mint"), 40, hicolor48},     // 56 below the scalable range, 8 from 48
        {{QStringLiteral("missing"), QStringLiteral("editor")}, QStringLiteral("Mint"), 128, themed128},
        {{QStringLiteral("paint")}, QStringLiteral("Mint"), 128, pixmap},
        {{QStringLiteral("missing")}, QStringLiteral("Mint"), 128, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppIconSource::themeIcon(c.names, c.theme, c.size, folders), c.expected)
            << c.names.join(QLatin1Char(',')).toStdString() << " " << c.size;
}

TEST(AppIconSource, NothingIsFoundForAPathThatDoesNotExist)
{
    TempHome home;
    const QString bundle = bundleWithIcon(home, QStringLiteral("Editor.icns"));
    const QString icon = home.write(QStringLiteral("Applications/Editor.app/Contents/Resources/Editor.icns"), "x");
    // The existing bundle comes first to show that locate does find an icon with these arguments,
    // so the empty results below are due to the paths.
    EXPECT_EQ(AppIconSource::locate(bundle, QStringLiteral("Text Editor"), QString(), 128), icon);
    EXPECT_EQ(AppIconSource::locate(home.path(QStringLiteral("Applications/Gone.app")), QStringLiteral("Gone"), QString(), 128), QString());
    EXPECT_EQ(AppIconSource::locate(QString(), QStringLiteral("Gone"), QString(), 128), QString());
}
