/*
 * Tests how an application path becomes an icon on screen: the cache of pictures, the decoder that
 * brings image files to a wanted size, the letter for the tile, and the view that shows tile or
 * icon. The cache tests put a ManualExecutor behind the cache, so queued lookups run when runAll
 * is called and the state before and after can be checked. Their fixture also records each path
 * that was looked up, which tells a hit from a new lookup. The view test works with real files and
 * has to wait on the event loop instead.
 */
#include "Kit/AppIconCache.h"
#include "Kit/AppIconDecoder.h"
#include "Kit/AppIconItem.h"
#include "Async/ManualExecutor.h"
#include "KitHarness.h"
#include "Support/AppBundleFixture.h"
#include "Support/QtPrinters.h"
#include "Support/TempHome.h"

#include <QImageWriter>
#include <gmock/gmock.h>
#include <memory>

namespace {

QImage picture(int edge, QColor color = Qt::red)
{
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// A cache over a manual executor whose lookups find an icon for the paths in `present` only.
struct CacheOnManualTime {
    // The lookup captures this, so the object has to stay where it was built. It answers with a
    // null image when the path is not in `present`.
    explicit CacheOnManualTime(int limit = AppIconCache::kCountLimit)
        : cache(executor, [this](const AppIconCache::Request& request) {
              asked << request.path;
              return present.contains(request.path) ? picture(8) : QImage();
          }, limit)
    {
    }

    // Loads `path` to the end and tells whether an icon came back.
    std::optional<bool> load(const QString& path, QObject* context)
    {
        // Stays empty if the callback never runs, and an empty optional equals neither true nor
        // false, so a lost answer fails a test either way. The callback writes here by reference,
        // which is why the queue is run before returning.
        std::optional<bool> found;
        cache.load({path, {}, {}}, context, [&found](const QImage& image) { found = !image.isNull(); });
        executor->runAll();
        return found;
    }

    // The order of these members matters. The cache is built from executor, and its lookup uses
    // present and asked, so the cache comes last and is destroyed first.
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    QStringList present;
    QStringList asked;
    AppIconCache cache;
};

}  // namespace

TEST(AppIconCache, KeysAreThePathsSoTwoSpellingsShareOneEntry)
{
    CacheOnManualTime icons;
    QObject view;
    icons.present << QStringLiteral("/Applications/Editor.app");
    EXPECT_EQ(icons.load(QStringLiteral("/Applications//Editor.app/"), &view), true);
    EXPECT_EQ(icons.cache.count(), 1);
    // A third spelling, to show that find reduces its path to the same key as load does.
    EXPECT_TRUE(icons.cache.find(QStringLiteral("/Applications/./Editor.app")));
    EXPECT_EQ(AppIconCache::keyOf(QStringLiteral("/Applications//Editor.app/")), QStringLiteral("/Applications/Editor.app"));
    EXPECT_EQ(AppIconCache::keyOf(QString()), QString());
}

TEST(AppIconCache, AHitAnswersAtOnceWithoutWorkInTheBackground)
{
    CacheOnManualTime icons;
    QObject view;
    icons.present << QStringLiteral("/a.app");
    ASSERT_EQ(icons.load(QStringLiteral("/a.app"), &view), true);
    bool answered = false;
    // The executor is not run after this call, so the answer can only come from inside load
    // itself.
    icons.cache.load({QStringLiteral("/a.app"), {}, {}}, &view, [&answered](const QImage& image) { answered = !image.isNull(); });
    EXPECT_TRUE(answered);
    EXPECT_EQ(icons.executor->pendingBackground(), 0);
    EXPECT_EQ(icons.asked.size(), 1);
}

TEST(AppIconCache, AMissingFileKeepsNothingSoTheNextShowingLooksAgain)
{
    CacheOnManualTime icons;
    QObject view;
    EXPECT_EQ(icons.load(QStringLiteral("/gone.app"), &view), false);
    EXPECT_EQ(icons.cache.count(), 0);
    icons.present << QStringLiteral("/gone.app");  // installed meanwhile
    EXPECT_EQ(icons.load(QStringLiteral("/gone.app"), &view), true);
    // One lookup for the miss and one after the install; a remembered miss would have left it at
    // one.
    EXPECT_EQ(icons.asked.size(), 2);
}

TEST(AppIconCache, AViewThatWentAwayStillFillsTheCache)
{
    CacheOnManualTime icons;
    icons.present << QStringLiteral("/a.app");
    bool answered = false;
    {
        // The view dies while its lookup is still queued. The callback must then be dropped, since
        // in real use it may reach into the dead view, but the picture is stored all the same.
        QObject view;
        icons.cache.load({QStringLiteral("/a.app"), {}, {}}, &view, [&answered](const QImage&) { answered = true; });
    }
    icons.executor->runAll();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(icons.cache.find(QStringLiteral("/a.app")));
}

TEST(AppIconCache, BoundedByCountAndAnEvictedIconIsFetchedAgain)
{
    EXPECT_EQ(AppIconCache::shared().countLimit(), 512);
    CacheOnManualTime icons;
    QObject view;
    // Numbers 0 to 512 make 513 icons, one more than the limit, so exactly one has to go.
    for (int n = 0; n <= 512; ++n) {
        icons.present << QStringLiteral("/apps/%1.app").arg(n);
        icons.load(icons.present.constLast(), &view);
    }
    EXPECT_EQ(icons.cache.count(), 512);
    EXPECT_FALSE(icons.cache.find(QStringLiteral("/apps/0.app")));  // the least recently used went first
    EXPECT_TRUE(icons.cache.find(QStringLiteral("/apps/512.app")));
    // Emptied so that afterwards it holds only the lookup for the evicted icon.
    icons.asked.clear();
    EXPECT_EQ(icons.load(QStringLiteral("/apps/0.app"), &view), true);
    EXPECT_EQ(icons.asked, QStringList{QStringLiteral("/apps/0.app")});
    // Bringing icon 0 back pushed another one out, so the count stays at the limit.
    EXPECT_EQ(icons.cache.count(), 512);
}

TEST(AppIconDecoder, EveryFormComesOutAtTheDecodeEdge)
{
    TempHome home;
    const QString png = home.path(QStringLiteral("big.png"));
    ASSERT_TRUE(picture(512).save(png));
    const QString icns = home.path(QStringLiteral("icon.icns"));
    ASSERT_TRUE(QImageWriter(icns, "icns").write(picture(256, Qt::blue))) << "the icns image plugin is missing";
    const QString svg = home.write(QStringLiteral("icon.svg"),
                                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="32"><rect width="16" height="32" fill="green"/></svg>)");
    const QString small = home.path(QStringLiteral("small.png"));
    ASSERT_TRUE(picture(32).save(small));
    // The longer side is brought to 128 and the other follows. The 16 by 32 SVG is drawn four
    // times as large, to 64 by 128, as a vector drawing can be enlarged without loss; the remark
    // about scaling up concerns the 32 pixel bitmap.
    const std::pair<QString, QSize> cases[] = {
        {png, {128, 128}}, {icns, {128, 128}}, {svg, {64, 128}}, {small, {32, 32}},  // never scaled up
    };
    for (const auto& [file, size] : cases)
        EXPECT_EQ(AppIconDecoder::decode(file, 128).size(), size) << file.toStdString();
    EXPECT_TRUE(AppIconDecoder::decode(home.write(QStringLiteral("broken.png"), "not a picture"), 128).isNull());
    // A size can be right on a blank image, so one pixel in the middle shows that the picture
    // itself was decoded.
    EXPECT_EQ(AppIconDecoder::decode(icns, 128).pixelColor(64, 64), QColor(Qt::blue));
}

TEST(AppIconItem, TheLetterIsTheFirstCharacterAsTyped)
{
    // A character here is what a reader sees as one, not one QChar: the flag takes two code points
    // in four UTF-16 units, and the e with a combining accent takes two. The case is kept, so
    // "editor" gives a small e.
    const std::pair<const char*, const char*> cases[] = {
        {"editor", "e"}, {"Éditeur", "É"}, {"", ""}, {"🇫🇷 Maps", "🇫🇷"}, {"e\u0301clair", "e\u0301"},
    };
    for (const auto& [name, letter] : cases)
        EXPECT_EQ(AppIconItem::firstCharacter(QString::fromUtf8(name)), QString::fromUtf8(letter)) << name;
}

TEST(AppIconView, ShowsTheTileThenTheIconAndBackWhenTheFileGoes)
{
    TempHome home;
    const QString bundle = AppBundleFixture::make(home.path(QStringLiteral("Applications")), QStringLiteral("Editor.app"),
                                                  {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("org.example.editor")},
                                                   {QStringLiteral("CFBundleIconFile"), QStringLiteral("Editor.png")}});
    home.mkdir(QStringLiteral("Applications/Editor.app/Contents/Resources"));
    // Saved before the view is created, so that the first lookup already finds the picture named
    // by CFBundleIconFile.
    ASSERT_TRUE(picture(64).save(bundle + QStringLiteral("/Contents/Resources/Editor.png")));
    KitHarness kit;
    QQuickItem* view = kit.load(QStringLiteral("AppIconView { path: '%1'; name: 'Editor'; edge: 48; tone: 'rose' }").arg(bundle));
    ASSERT_TRUE(view) << kit.warningText();
    EXPECT_EQ(view->width(), 48);
    auto* icon = qobject_cast<AppIconItem*>(kit.find(QStringLiteral("appIcon")));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->letter(), QStringLiteral("E"));
    // The icon arrives through the event loop, which qWaitFor keeps running until the condition
    // holds or its time is up.
    EXPECT_TRUE(QTest::qWaitFor([icon] { return icon->loaded(); }));
    EXPECT_FALSE(kit.find(QStringLiteral("appIconTile"))->isVisible());

    // The old icon stays until the lookup of the new path ends, which finds no file here.
    const qint64 shown = icon->icon().cacheKey();
    view->setProperty("path", home.path(QStringLiteral("Gone.app")));
    EXPECT_EQ(icon->icon().cacheKey(), shown);
    EXPECT_TRUE(QTest::qWaitFor([icon] { return !icon->loaded(); }));
    EXPECT_TRUE(kit.find(QStringLiteral("appIconTile"))->isVisible());
    EXPECT_EQ(kit.warningText(), "");
}
