/*
 * Makes damaged inputs from good samples: first every prefix of each sample, then random mutants,
 * each built by one to four stacked edits. All random choices go through below and its single
 * generator, so the seed and the order of calls decide the outcome. Adding or reordering a draw
 * changes the mutants that follow.
 */
#include "Support/FuzzMutator.h"

#include <array>

namespace {

// Values at or past the usual limits: 4294969326 is 2^32 + 2030 and turns into 2030 when cut to 32
// bits, and 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds.
const std::array<QByteArray, 8> kHugeNumbers = {
    "4294969326", "-1", "-9223372036854775809", "18446744073709551616",
    "99999999999999999999999999999999", "1e308", "2030.9", "-0"};

const std::array<QByteArray, 5> kInvalidUtf8 = {
    "\x80", "\xC0\xAF", "\xFF", "\xED\xA0\x80", "\xF4\x90\x80\x80"};

}  // namespace

FuzzMutator::FuzzMutator(std::uint64_t seed) : m_random(seed) {}

int FuzzMutator::below(int bound)
{
    // The distribution needs a range that is not empty; a bound of zero or less gives 0 without
    // using up a random number.
    if (bound <= 0)
        return 0;
    return int(std::uniform_int_distribution<int>(0, bound - 1)(m_random));
}

const QByteArray& FuzzMutator::pick(const QList<QByteArray>& samples)
{
    // Needs at least one sample, as index 0 of an empty list is out of range.
    return samples.at(below(int(samples.size())));
}

QList<QByteArray> FuzzMutator::inputs(const QList<QByteArray>& samples, int rounds)
{
    QList<QByteArray> all;
    // A sample of n bytes adds n + 1 prefixes, so samples of 3 and 5 bytes with 10 rounds give 4 +
    // 6 + 10 = 20 inputs.
    for (const QByteArray& sample : samples)
        all += truncations(sample);
    for (int round = 0; round < rounds; ++round)
        all.append(mutate(pick(samples)));
    return all;
}

QByteArray FuzzMutator::mutate(const QByteArray& sample)
{
    QByteArray data = sample;
    const int rounds = 1 + below(4);
    for (int round = 0; round < rounds; ++round) {
        switch (below(8)) {
        case 0: data = flipBytes(data, 1 + below(4)); break;
        case 1: data = truncate(data); break;
        case 2: data = insertNul(data); break;
        case 3: data = insertInvalidUtf8(data); break;
        case 4: data = hugeNumber(data); break;
        case 5: data = repeatSlice(data); break;
        case 6: data = nestDeeply(data); break;
        // Joins the edited data to a tail of the untouched sample, which can bring back parts that
        // earlier edits destroyed.
        default: data = spliceSample(data, sample); break;
        }
    }
    return data;
}

QByteArray FuzzMutator::nestDeeply(QByteArray data)
{
    const QByteArray open = below(2) ? QByteArrayLiteral("[") : QByteArrayLiteral("{\"a\":");
    // Between 1 and 5000 openers go in and none is closed.
    data.insert(below(int(data.size()) + 1), open.repeated(1 + below(5000)));
    return data;
}

QByteArray FuzzMutator::flipBytes(QByteArray data, int count)
{
    if (data.isEmpty())
        return data;
    for (int i = 0; i < count; ++i)
        data[below(int(data.size()))] ^= char(1 + below(255));
    return data;
}

QByteArray FuzzMutator::truncate(const QByteArray& data)
{
    return data.left(below(int(data.size()) + 1));
}

QByteArray FuzzMutator::insertNul(QByteArray data)
{
    return data.insert(below(int(data.size()) + 1), '\0');
}

QByteArray FuzzMutator::insertInvalidUtf8(QByteArray data)
{
    const QByteArray& bad = kInvalidUtf8.at(below(int(kInvalidUtf8.size())));
    return data.insert(below(int(data.size()) + 1), bad);
}

QByteArray FuzzMutator::hugeNumber(QByteArray data)
{
    QList<qsizetype> digitStarts;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const bool digit = data.at(i) >= '0' && data.at(i) <= '9';
        const bool previousDigit = i > 0 && data.at(i - 1) >= '0' && data.at(i - 1) <= '9';
        // Remembers only where a run of digits begins: "a12b3" gives 1 and 4, and choosing 1
        // replaces the whole "12".
        if (digit && !previousDigit)
            digitStarts.append(i);
    }
    const QByteArray& huge = kHugeNumbers.at(below(int(kHugeNumbers.size())));
    // Without digits to replace, the number goes in at a random place.
    if (digitStarts.isEmpty())
        return data.insert(below(int(data.size()) + 1), huge);
    const qsizetype start = digitStarts.at(below(int(digitStarts.size())));
    qsizetype end = start;
    while (end < data.size() && data.at(end) >= '0' && data.at(end) <= '9')
        ++end;
    return data.replace(start, end - start, huge);
}

QByteArray FuzzMutator::repeatSlice(QByteArray data)
{
    if (data.isEmpty())
        return data;
    const int start = below(int(data.size()));
    // Kept within the data: with 10 bytes and start 8, the slice is 1 or 2 bytes long.
    const int length = 1 + below(std::min(16, int(data.size()) - start));
    const QByteArray slice = data.mid(start, length);
    return data.insert(start, slice.repeated(1 + below(2000)));
}

QByteArray FuzzMutator::spliceSample(QByteArray data, const QByteArray& other)
{
    const int cut = below(int(data.size()) + 1);
    const int from = below(int(other.size()) + 1);
    // Either part may be empty: "abc" cut at 1 and "wxyz" taken from 2 give "ayz".
    return data.left(cut) + other.mid(from);
}

QList<QByteArray> FuzzMutator::truncations(const QByteArray& sample)
{
    QList<QByteArray> prefixes;
    prefixes.reserve(sample.size() + 1);
    // Includes both ends: "ab" gives "", "a" and "ab".
    for (qsizetype length = 0; length <= sample.size(); ++length)
        prefixes.append(sample.left(length));
    return prefixes;
}

QByteArray FuzzMutator::deepNesting(const QByteArray& open, const QByteArray& close, int depth,
                                    const QByteArray& inner)
{
    // Balanced, unlike nestDeeply: "[", "]", depth 2 and inner "1" give "[[1]]".
    return open.repeated(depth) + inner + close.repeated(depth);
}
