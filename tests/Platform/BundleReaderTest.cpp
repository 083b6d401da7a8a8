#include "Platform/BundleReader.h"
#include "Support/AppBundleFixture.h"
#include "Support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using AppBundleFixture::Form;

namespace {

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
    EXPECT_EQ(BundleReader::read(apps + QStringLiteral("/Link.app")), std::nullopt);

    EXPECT_EQ(BundleReader::read(home.mkdir(QStringLiteral("Applications/Empty.app"))), BundleReader::Info{});
    const QString piped = home.mkdir(QStringLiteral("Applications/Piped.app/Contents"));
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
