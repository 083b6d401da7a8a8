#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <random>

// Seeded mutations of valid samples, for the readers of outside input. The same seed gives the
// same inputs on every run, so a failure names its seed and repeats.
//
//     FuzzMutator fuzz(7);
//     for (const QByteArray& input : fuzz.inputs(samples, 2000)) reader(input);
class FuzzMutator {
public:
    explicit FuzzMutator(std::uint64_t seed);

    // What a reader's fuzz test feeds it: every truncation of each sample, then `rounds`
    // mutations of samples picked at random.
    QList<QByteArray> inputs(const QList<QByteArray>& samples, int rounds);

    // One to four mutations of the kinds below, chosen at random.
    QByteArray mutate(const QByteArray& sample);

    // The kinds on their own.
    QByteArray flipBytes(QByteArray data, int count);  // xor a random bit pattern into bytes
    QByteArray truncate(const QByteArray& data);  // a random prefix
    QByteArray insertNul(QByteArray data);
    QByteArray insertInvalidUtf8(QByteArray data);  // a lone continuation, an overlong form, 0xFF
    QByteArray hugeNumber(QByteArray data);  // a run of digits replaced by a huge or negative one
    QByteArray repeatSlice(QByteArray data);  // a piece of the sample repeated many times
    QByteArray nestDeeply(QByteArray data);  // up to 5,000 unclosed "[" or "{"a":" at one place
    QByteArray spliceSample(QByteArray data, const QByteArray& other);  // part of one, part of another

    const QByteArray& pick(const QList<QByteArray>& samples);
    int below(int bound);  // 0 ≤ n < bound; 0 when bound ≤ 0

    // Every prefix of a sample, shortest first (the empty one included).
    static QList<QByteArray> truncations(const QByteArray& sample);
    // open × depth, then inner, then close × depth: "[[[…]]]" or "<a><a>…</a></a>".
    static QByteArray deepNesting(const QByteArray& open, const QByteArray& close, int depth,
                                  const QByteArray& inner = {});

private:
    std::mt19937_64 m_random;
};
