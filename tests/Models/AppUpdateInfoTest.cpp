#include "Models/AppUpdateInfo.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(AppUpdateInfo, IsNewerComparesDigitRuns)
{
    struct Case {
        const char* candidate;
        const char* reference;
        bool newer;
    };
    const Case cases[] = {
        {"1.10", "1.9", true},
        {"1.9", "1.10", false},
        {"2.0", "2", false},  // a missing run counts 0
        {"2", "2.0", false},
        {"1.0.1", "1", true},
        {"1.02", "1.1", true},  // runs are numbers, not text
        {"1.2b3", "1.2", true},  // any non-digit separates
        {"2.0 beta", "2.0", false},
        {"10_1", "10.1", false},
        {"10.1", "10_1", false},
        {"abc", "1", false},  // no digit: an empty list
        {"1", "abc", true},
        {"", "", false},
        {"1.2", "1.2", false},
        {"1.99999999999999999999", "1", false},  // past 64 bits: the run is dropped
        {"1", "1.99999999999999999999", false},
        {"9223372036854775807", "9223372036854775806", true},
        {"9223372036854775808", "1", false},
        {"1.\u0662", "1", false},  // another script's digit spoils its run
        {"1.3", "1.\u0662", true},
        {"2\u00b2", "1", false},  // a superscript joins the run and spoils it: "2²" reads as nothing
        {"1", "2\u00b2", true},
        {"1.\u00bd", "1", false},  // a fraction is numeric too
        {"1.\U0001D7D0", "1", false},  // a digit outside the BMP
        {"1.3", "1.\U0001D7D0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppUpdateInfo::isNewer(QString::fromUtf8(c.candidate), QString::fromUtf8(c.reference)), c.newer)
            << c.candidate << " vs " << c.reference;
}
