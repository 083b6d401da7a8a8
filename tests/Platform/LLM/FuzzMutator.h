#pragma once

#include <QByteArray>
#include <QRandomGenerator64>
#include <array>

// Seeded mutations of a valid sample, the kinds that break readers: flipped bytes, every sort of
// cut, deep nesting, huge numbers, invalid UTF-8, NUL bytes, long runs. The same seed gives the
// same inputs, so a failure names the input that caused it.
class FuzzMutator {
public:
    explicit FuzzMutator(quint64 seed)
        : m_random(seed)
    {
    }

    QByteArray mutate(const QByteArray& sample)
    {
        QByteArray bytes = sample;
        const int rounds = 1 + int(m_random.bounded(3));
        for (int round = 0; round < rounds; ++round)
            mutateOnce(bytes);
        return bytes;
    }

private:
    void mutateOnce(QByteArray& bytes)
    {
        static const std::array<QByteArray, 12> kInserts{
            QByteArray(1, '\0'), "\xC3\x28", "\xFF\xFE", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
            "1e999999", "-99999999999999999999999999999", "18446744073709551616", "\"\\u0000\"", "\\ud800", "\r\n\r\n",
        };
        const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(m_random.bounded(quint64(bytes.size())));
        switch (m_random.bounded(7)) {
        case 0:  // flip a few bits
            if (!bytes.isEmpty())
                bytes[at] = char(bytes[at] ^ char(1u << m_random.bounded(8)));
            break;
        case 1:  // cut the end off, or the start
            bytes = m_random.bounded(2) ? bytes.left(at) : bytes.mid(at);
            break;
        case 2:
            bytes.insert(at, kInserts[m_random.bounded(quint64(kInserts.size()))]);
            break;
        case 3: {  // nest deeply
            const char* open = m_random.bounded(2) ? "[" : "{\"a\":";
            bytes.insert(at, QByteArray(open).repeated(1 + int(m_random.bounded(5000))));
            break;
        }
        case 4:  // a long run of one of its own bytes
            if (!bytes.isEmpty())
                bytes.insert(at, QByteArray(1 + int(m_random.bounded(100'000)), bytes[at]));
            break;
        case 5:  // a slice repeated
            bytes.insert(at, bytes.mid(at, 1 + qsizetype(m_random.bounded(64))).repeated(1 + int(m_random.bounded(50))));
            break;
        default:  // a random byte
            bytes.insert(at, char(m_random.bounded(256)));
            break;
        }
    }

    QRandomGenerator64 m_random;
};
