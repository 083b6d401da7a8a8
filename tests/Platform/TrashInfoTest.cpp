/*
 * Checks that a deletion date is read from info text only in one exact form, and otherwise not at
 * all. One test lists hand-written texts with their expected results, the other feeds mutated
 * texts to the same static reader. Both share the well-formed sample kInfo.
 */
#include "Platform/TrashInfo.h"
#include "Support/FuzzMutator.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kInfo = "[Trash Info]\nPath=/home/ann/a%20b.txt\nDeletionDate=2025-03-01T09:30:05\n";

QDateTime local(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

}  // namespace

TEST(TrashInfo, ReadsTheDeletionDateOfItsGroupOnly)
{
    // CRLF and blanks around key and value are accepted. A missing or foreign group, a blank for
    // the T, an impossible day (30 February), single digits, a sign, a zone suffix or a fraction
    // each give nullopt.
    const std::pair<QByteArray, std::optional<QDateTime>> cases[] = {
        {kInfo, local(2025, 3, 1, 9, 30, 5)},
        {"[Trash Info]\r\nDeletionDate = 2025-03-01T09:30:05 \r\n", local(2025, 3, 1, 9, 30, 5)},
        {"[Other]\nDeletionDate=2025-03-01T09:30:05\n", std::nullopt},
        {"DeletionDate=2025-03-01T09:30:05\n", std::nullopt},
        {"[Trash Info]\nDeletionDate=2025-03-01 09:30:05\n", std::nullopt},
        {"[Trash Info]\nDeletionDate=2025-02-30T09:30:05\n", std::nullopt},
        {"[Trash Info]\nPath=/x\n", std::nullopt},
        {"[Trash Info]\nDeletionDate=2025-3-1T9:30:05\n", std::nullopt},
        {"[Trash Info]\nDeletionDate=+2025-03-01T09:30:05\n", std::nullopt},
        {"[Trash Info]\nDeletionDate=2025-03-01T09:30:05Z\n", std::nullopt},
        {"[Trash Info]\nDeletionDate=2025-03-01T09:30:05.5\n", std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TrashInfo::deletionDate(text), expected) << text.toStdString();
}

TEST(TrashInfo, DamagedInfoTextGivesADateOfExactlyTheFormOrNothing)
{
    FuzzMutator fuzz(54);
    const QList<QByteArray> samples{kInfo, "[Trash Info]\r\nPath=x\r\nDeletionDate=1999-12-31T23:59:59\r\n"};
    for (const QByteArray& input : fuzz.inputs(samples, 5000)) {
        const auto date = TrashInfo::deletionDate(input);
        if (date) {
            // Written back, the date must occur literally in the input. A reader that rolled
            // 2025-02-30 over to 2025-03-02 would fail here, since that text was never in it.
            ASSERT_TRUE(input.contains(date->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1()))
                << input.toStdString();
        }
    }
}
