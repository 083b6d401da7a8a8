/*
 * Checks where a saved window frame lands on the current screens, and how frames are stored and
 * read back. Placement is tested with plain rectangles, so no real screen is involved. The storage
 * tests use a temporary home, and write damaged values straight into the defaults under the key
 * that the reader uses.
 */
#include "Platform/Defaults.h"
#include "Platform/FrameAutosave.h"
#include "Support/TempHome.h"

#include <gmock/gmock.h>

namespace {

struct Case {
    const char* what;
    QRect saved;
    QRect expected;
};

// GoogleTest finds this by argument type and prints the label of a failing case instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

const QSize minimum(800, 600);
const QList<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};

class FramePlacement : public testing::TestWithParam<Case> {};

TEST_P(FramePlacement, LandsWithinMinimumAndOnAScreen)
{
    EXPECT_EQ(FrameAutosave::placed(GetParam().saved, minimum, screens), GetParam().expected);
}

// A frame that sticks out is moved just far enough: 1280 - 900 = 380 and 800 - 600 = 200. The
// oversized one overlaps the second screen by 1720 × 1080, more than the first's 1280 × 800, and
// takes that screen's size. Centring gives 189, not 190, because the centre of pixels 0 to 1279
// rounds down to 639, and 639 - 450 = 189.
INSTANTIATE_TEST_SUITE_P(Frames, FramePlacement, testing::Values(
    Case{"kept as it was", QRect(100, 50, 900, 600), QRect(100, 50, 900, 600)},
    Case{"on the second screen", QRect(1500, 100, 1000, 700), QRect(1500, 100, 1000, 700)},
    Case{"grown to the minimum", QRect(100, 50, 300, 200), QRect(100, 50, 800, 600)},
    Case{"pulled back onto its screen", QRect(600, 400, 900, 600), QRect(380, 200, 900, 600)},
    Case{"shrunk to the screen it overlaps most", QRect(0, 0, 3000, 2000), QRect(1280, 0, 1920, 1080)},
    Case{"its screen is gone: centred on the first", QRect(5000, 3000, 900, 600), QRect(189, 99, 900, 600)},
    Case{"mostly on the wider screen", QRect(1200, 0, 900, 600), QRect(1280, 0, 900, 600)}));

// When the two rules conflict, the minimum wins over fitting the screen, and the top left corner
// stays visible.
TEST(FrameAutosaveTest, NeverSmallerThanTheMinimumEvenOnATinyScreen)
{
    const QRect placed = FrameAutosave::placed(QRect(0, 0, 900, 600), minimum, {QRect(0, 0, 640, 480)});
    EXPECT_EQ(placed.size(), minimum);
    EXPECT_EQ(placed.topLeft(), QPoint(0, 0));
}

TEST(FrameAutosaveTest, WithoutScreensOnlyTheMinimumApplies)
{
    EXPECT_EQ(FrameAutosave::placed(QRect(-50, 20, 100, 100), minimum, {}), QRect(-50, 20, 800, 600));
}

TEST(FrameAutosaveTest, SavedUnderTheAutosaveName)
{
    TempHome home;
    EXPECT_FALSE(FrameAutosave::saved(QStringLiteral("BrimletMainWindow")));
    FrameAutosave::save(QStringLiteral("BrimletMainWindow"), QRect(10, 20, 900, 640));
    EXPECT_EQ(FrameAutosave::saved(QStringLiteral("BrimletMainWindow")), QRect(10, 20, 900, 640));
    EXPECT_FALSE(FrameAutosave::saved(QStringLiteral("Other")));
}

TEST(FrameAutosaveTest, DamagedValuesReadAsNothingSaved)
{
    TempHome home;
    const QString key = FrameAutosave::key(QStringLiteral("BrimletMainWindow"));
    // In turn: text, an array, a missing height, a zero width, a fraction and a number stored as
    // text. One bad field discards the whole frame.
    for (const nlohmann::json& value : {nlohmann::json("100,100,900,600"), nlohmann::json::array({1, 2, 3, 4}),
                                        nlohmann::json{{"x", 1}, {"y", 2}, {"width", 900}},
                                        nlohmann::json{{"x", 1}, {"y", 2}, {"width", 0}, {"height", 600}},
                                        nlohmann::json{{"x", 1.5}, {"y", 2}, {"width", 900}, {"height", 600}},
                                        nlohmann::json{{"x", "1"}, {"y", 2}, {"width", 900}, {"height", 600}}}) {
        Defaults::standard()->set(key, value);
        EXPECT_FALSE(FrameAutosave::saved(QStringLiteral("BrimletMainWindow"))) << value.dump();
    }
}

TEST(FrameAutosaveTest, HugeStoredNumbersStayInRange)
{
    TempHome home;
    // 2^40 does not fit in the 32-bit integers of a QRect, and its low 32 bits are all zero, so
    // plain truncation would turn the width into 0.
    Defaults::standard()->set(FrameAutosave::key(QStringLiteral("W")),
                              nlohmann::json{{"x", 1LL << 40}, {"y", -(1LL << 40)}, {"width", 1LL << 40}, {"height", 700}});
    const auto frame = FrameAutosave::saved(QStringLiteral("W"));
    ASSERT_TRUE(frame);
    // The frame is still far off both screens, so it is centred on the first with its width cut to
    // 1280; vertically that is 399 - 350 = 49.
    EXPECT_EQ(FrameAutosave::placed(*frame, minimum, screens), QRect(0, 49, 1280, 700));
}

}  // namespace
