/*
 * Checks that the Info.plist of a bundle is read into a few optional texts, in XML and binary
 * form, and that bad input can't bring the reader down. BundleReader::read opens a bundle folder,
 * and BundleReader::parse handles the bytes alone. The two report failure differently: read gives
 * nullopt for a path it doesn't accept as a bundle, while unusable contents give an Info with
 * every field unset. The helpers below build binary lists byte by byte, because deep, shared or
 * circular structures can't be had from an ordinary plist writer. PlistNesting is the check that
 * the random inputs are measured against.
 */
#include "Platform/BundleReader.h"
#include "Services/AppLog.h"
#include "Platform/PlistNesting.h"
#include "Support/AppBundleFixture.h"
#include "Support/FuzzMutator.h"
#include "Support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using AppBundleFixture::Form;

namespace {

// The display name has letters outside ASCII on purpose, as a binary property list stores such
// texts in another way than plain ASCII ones.
const AppBundleFixture::Keys kAllKeys{
    {QStringLiteral("CFBundleIdentifier"), QStringLiteral("org.example.editor")},
    {QStringLiteral("CFBundleDisplayName"), QStringLiteral("Éditeur ✎")},
    {QStringLiteral("CFBundleName"), QStringLiteral("Editor")},
    {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.3.1")},
    {QStringLiteral("CFBundleIconFile"), QStringLiteral("Editor.icns")},
};

}  // namespace

class BundleReaderForms : public testing::TestWithParam<Form> {};

TEST_P(BundleReaderForms, ReadsTheTextValuesOfTheInformationDictionary)
{
    TempHome home;
    const QString bundle = AppBundleFixture::make(home.path(QStringLiteral("Applications")),
                                                  QStringLiteral("Editor.app"), kAllKeys, GetParam());
    const auto info = BundleReader::read(bundle);
    ASSERT_TRUE(info);
    EXPECT_EQ(*info, (BundleReader::Info{QStringLiteral("org.example.editor"), QStringLiteral("Éditeur ✎"),
                                         QStringLiteral("Editor"), QStringLiteral("2.3.1"),
                                         QStringLiteral("Editor.icns")}));
}

INSTANTIATE_TEST_SUITE_P(XmlAndBinary, BundleReaderForms, testing::Values(Form::xml, Form::binary));

// A wrong type costs only its own field. The number and the array are left out, and the version
// that follows them is still read.
TEST(BundleReader, ValuesOfAnotherTypeAreLeftUnset)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><integer>7</integer>
<key>CFBundleName</key><array><string>Editor</string></array>
<key>CFBundleShortVersionString</key><string>1.2</string>
</dict></plist>)";
    EXPECT_EQ(BundleReader::parse(xml),
              (BundleReader::Info{std::nullopt, std::nullopt, std::nullopt, QStringLiteral("1.2")}));
}

TEST(BundleReader, WhatIsNotADictionaryGivesNothing)
{
    // Twelve bytes of a binary list are its 8-byte header and a little more. The trailer at the
    // end, which tells where the objects are, is cut off.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not a property list"), AppBundleFixture::plist({}, Form::binary).left(12),
          QByteArray(R"(<plist version="1.0"><array><string>x</string></array></plist>)")})
        EXPECT_EQ(BundleReader::parse(bytes), BundleReader::Info{}) << bytes.toStdString();
}

TEST(BundleReader, OpensOnlyFoldersAndReadsNothingFromAPipe)
{
    TempHome home;
    const QString apps = home.mkdir(QStringLiteral("Applications"));
    const QString real = AppBundleFixture::make(apps, QStringLiteral("Real.app"), kAllKeys);
    EXPECT_EQ(BundleReader::read(home.write(QStringLiteral("Applications/File.app"), "x")), std::nullopt);
    EXPECT_EQ(BundleReader::read(apps + QStringLiteral("/Missing.app")), std::nullopt);
    ASSERT_TRUE(QFile::link(real, apps + QStringLiteral("/Link.app")));
    // A link is refused even though its target is a bundle that could be read.
    EXPECT_EQ(BundleReader::read(apps + QStringLiteral("/Link.app")), std::nullopt);

    // A folder without an Info.plist is still accepted as a bundle, so the result is an empty Info
    // and not nullopt.
    EXPECT_EQ(BundleReader::read(home.mkdir(QStringLiteral("Applications/Empty.app"))), BundleReader::Info{});
    const QString piped = home.mkdir(QStringLiteral("Applications/Piped.app/Contents"));
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a reader that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(piped + QStringLiteral("/Info.plist")).constData(), 0600), 0);
    EXPECT_EQ(BundleReader::read(home.path(QStringLiteral("Applications/Piped.app"))), BundleReader::Info{});
}

TEST(BundleReader, KnowsNoLastUse)
{
    TempHome home;
    const QString bundle
        = AppBundleFixture::make(home.path(QStringLiteral("Applications")), QStringLiteral("Editor.app"), kAllKeys);
    EXPECT_EQ(BundleReader::lastUsedDate(bundle), std::nullopt);
}

namespace {

// A binary property list of the given objects (their bytes, references 4 bytes wide); object 0
// is the root.
QByteArray binaryPlist(const QList<QByteArray>& objects)
{
    // The layout is the header, the objects, the table of their offsets and a 32-byte trailer.
    QByteArray file = "bplist00";
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        // The offset is taken before the object is added, so it points at the object's first byte;
        // the first one is 8, right after the header. Padding to 8 hex digits gives 4 bytes, most
        // significant first.
        offsets += QByteArray::fromHex(QByteArray::number(quint32(file.size()), 16).rightJustified(8, '0'));
        file += object;
    }
    const qint64 table = file.size();
    file += offsets;
    const auto big = [](quint64 value) { return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(16, '0')); };
    // The trailer is 6 zero bytes, the width of an offset (4), the width of a reference (4), and
    // three 8-byte numbers: the object count, the root's index and the start of the table.
    return file + QByteArray(6, '\0') + char(4) + char(4) + big(quint64(objects.size())) + big(0) + big(quint64(table));
}

QByteArray ref(quint32 index)
{
    return QByteArray::fromHex(QByteArray::number(index, 16).rightJustified(8, '0'));
}

// {CFBundleIdentifier: "org.example.deep", deep: [[[…]]]} with `depth` arrays in the chain.
QByteArray binaryNested(int depth)
{
    // D2 is a dictionary of two pairs, with both key references before both values: keys 1 and 3,
    // values 2 and 4. 5F 10 12 starts an ASCII text of 0x12 = 18 characters, and 54 one of 4. The
    // texts are joined with + because a hex escape takes in every hex digit that follows, so
    // "\x12CF" would be read as one escape.
    QList<QByteArray> objects{"\xD2" + ref(1) + ref(3) + ref(2) + ref(4), QByteArray("\x5F\x10\x12") + "CFBundleIdentifier",
                              QByteArray("\x5F\x10\x10") + "org.example.deep", QByteArray("\x54") + "deep"};
    // A1 is an array with one member. Four objects exist at first, so the first array gets index 4
    // and must point to 5, which is the size plus 1. The empty array A0 ends the chain and counts
    // as one level, hence depth - 1 here.
    for (int level = 0; level < depth - 1; ++level)
        objects.append("\xA1" + ref(quint32(objects.size() + 1)));
    objects.append(QByteArray(1, '\xA0'));
    return binaryPlist(objects);
}

// The same dictionary whose "deep" value is `depth` arrays, each holding the next one twice: a
// few hundred bytes that the parser would copy into 2^(depth+1) nodes.
QByteArray binaryShared(int depth)
{
    QList<QByteArray> objects{"\xD2" + ref(1) + ref(3) + ref(2) + ref(4), QByteArray("\x5F\x10\x12") + "CFBundleIdentifier",
                              QByteArray("\x5F\x10\x10") + "org.example.deep", QByteArray("\x54") + "deep"};
    for (int level = 0; level < depth; ++level) {
        // Both members refer to the same next object, so the file grows by 9 bytes and a table
        // entry per level while the expanded tree doubles. Depth 8 gives 2^9 - 1 = 511 array
        // nodes, and depth 20 about 2.1 million.
        const quint32 next = quint32(objects.size() + 1);
        objects.append("\xA2" + ref(next) + ref(next));
    }
    objects.append(QByteArray(1, '\xA0'));
    return binaryPlist(objects);
}

QByteArray xmlNested(int depth)
{
    // The <array> inside the XML comment isn't an element and must not count as a level.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>org.example.deep</string><!-- <array> --><key>deep</key>"
        + QByteArray("<array>").repeated(depth) + "<array/>" + QByteArray("</array>").repeated(depth) + "</dict></plist>";
}

// Only the identifier is set. The "deep" value is never part of the result, but the parser has to
// get through it.
const BundleReader::Info kDeepInfo{QStringLiteral("org.example.deep")};

}  // namespace

TEST(BundleReader, ReadsNestingAsDeepAsRealBundlesHave)
{
    EXPECT_EQ(BundleReader::parse(xmlNested(40)), kDeepInfo);
    EXPECT_EQ(BundleReader::parse(binaryNested(40)), kDeepInfo);
    EXPECT_EQ(BundleReader::parse(binaryShared(8)), kDeepInfo);  // shared members are fine in moderation
}

TEST(BundleReader, LeavesOutABinaryListWhoseSharedMembersWouldExpandPastAMillionNodes)
{
    // Nesting stays well below 64 levels here, so it is the number of expanded nodes that gets
    // this list refused.
    const QByteArray shared = binaryShared(20);
    ASSERT_LT(shared.size(), 400);
    EXPECT_EQ(BundleReader::parse(shared), BundleReader::Info{});
    // Some 2^61 nodes would never be counted one by one, so the check has to reach its answer
    // without walking each path.
    EXPECT_EQ(BundleReader::parse(binaryShared(60)), BundleReader::Info{});

    // Nor is one of more objects than that, reachable or not.
    QList<QByteArray> objects{"\xD1" + ref(1) + ref(2), QByteArray("\x5F\x10\x12") + "CFBundleIdentifier",
                              QByteArray("\x5F\x10\x10") + "org.example.deep"};
    // The filler is a million or so one-byte null objects that nothing refers to. The tree itself
    // has three nodes, so the object count alone must be enough to refuse the list.
    objects.resize(1'000'001, QByteArray(1, '\0'));
    EXPECT_EQ(BundleReader::parse(binaryPlist(objects)), BundleReader::Info{});
}

TEST(BundleReader, LeavesOutAPropertyListNestedTooDeepForTheParser)
{
    EXPECT_EQ(BundleReader::parse(xmlNested(80)), BundleReader::Info{});
    EXPECT_EQ(BundleReader::parse(binaryNested(80)), BundleReader::Info{});
    // Under the 8 MB cap, and each enough to overflow the stack inside the parser.
    EXPECT_EQ(BundleReader::parse(xmlNested(300'000)), BundleReader::Info{});
    // At 9 bytes a level this is about 1.35 MB, and its 150,000 objects are below the million, so
    // only the depth is out of bounds.
    EXPECT_EQ(BundleReader::parse(binaryNested(150'000)), BundleReader::Info{});
    // An array holding itself, and a reference past the table.
    EXPECT_EQ(BundleReader::parse(binaryPlist({"\xA1" + ref(0)})), BundleReader::Info{});
    EXPECT_EQ(BundleReader::parse(binaryPlist({"\xA1" + ref(9)})), BundleReader::Info{});

    TempHome home;
    // mkdir returns the path of the Contents folder, so `bundle` is that folder here and the log
    // line below adds just the file name.
    const QString bundle = home.mkdir(QStringLiteral("Applications/Deep.app/Contents"));
    home.write(QStringLiteral("Applications/Deep.app/Contents/Info.plist"), binaryNested(150'000));
    EXPECT_EQ(BundleReader::read(home.path(QStringLiteral("Applications/Deep.app"))), BundleReader::Info{});
    // The log has to be flushed before the file is read, or the line might not have reached it
    // yet.
    AppLog::flush();
    QFile log(AppLog::filePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(
        ("[apps] " + bundle + "/Info.plist left out: nested deeper than 64 levels, or damaged").toUtf8()));
}

TEST(BundleReader, DamagedCopiesOfRealListsGiveTextsOrNothing)
{
    FuzzMutator fuzz(48);
    const QList<QByteArray> samples{AppBundleFixture::plist(kAllKeys, Form::xml),
                                    AppBundleFixture::plist(kAllKeys, Form::binary), xmlNested(40), binaryNested(40),
                                    binaryShared(12),
                                    "\x01\x02garbage\xff<dict>"};
    QList<QByteArray> inputs = fuzz.inputs(samples, 3000);
    // Damage to very deep lists is tried too, 100 mutated copies of each, since a changed byte can
    // move the place where nesting is noticed.
    for (const QByteArray& deep : {FuzzMutator::deepNesting("<dict><key>k</key>", "</dict>", 5000), binaryNested(3000)})
        for (int round = 0; round < 100; ++round)
            inputs.append(fuzz.mutate(deep));
    for (const QByteArray& input : inputs) {
        const BundleReader::Info info = BundleReader::parse(input);
        // An input may still be valid after a mutation, so its texts can't be foretold. What must
        // hold is that parse returns at all, and that it gives nothing whenever the nesting check
        // turns the input down.
        if (!PlistNesting::isWithin(input)) {
            ASSERT_EQ(info, BundleReader::Info{}) << input.toHex().left(200).toStdString();
        }
    }
}
