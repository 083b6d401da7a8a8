/*
 * Converts file-name bytes to UTF-16 text and back. writeText walks the bytes: sequenceAt measures
 * a valid sequence for writeCodePoint to decode, and where it gives 0 that single byte becomes an
 * escape unit. toBytes encodes the runs of ordinary text between escape units and turns each
 * escape unit back into its byte.
 */
#include "Platform/RawName.h"

#include <QStringConverter>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

unsigned char byteAt(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `i` (no overlong form, no surrogate, nothing above
// U+10FFFF), or 0 when the byte there starts none.
std::size_t sequenceAt(std::string_view bytes, std::size_t i)
{
    const unsigned char lead = byteAt(bytes, i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // encode a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is checked first, so a sequence cut off by the end of the name is never read past
    // it.
    if (i + length > bytes.size() || byteAt(bytes, i + 1) < low || byteAt(bytes, i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!isContinuation(byteAt(bytes, i + k)))
            return 0;
    return length;
}

char16_t* writeCodePoint(char16_t* out, std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) {
        *out++ = lead;
        return out;
    }
    // The mask keeps the lead byte's payload bits: for C3 A9 it is 0x1F, giving 3, and (3 << 6) |
    // 0x29 is U+00E9.
    char32_t point = lead & (0x7F >> sequence.size());
    for (std::size_t k = 1; k < sequence.size(); ++k)
        point = (point << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
    if (point < 0x10000) {
        *out++ = char16_t(point);
    } else {
        *out++ = QChar::highSurrogate(point);
        *out++ = QChar::lowSurrogate(point);
    }
    return out;
}

}  // namespace

namespace RawName {

char16_t* writeText(char16_t* out, std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceAt(bytes, i);
        if (length == 0) {
            *out++ = char16_t(kEscapeBase + byteAt(bytes, i++));
            continue;
        }
        out = writeCodePoint(out, bytes.substr(i, length));
        i += length;
    }
    return out;
}

QString toText(std::string_view bytes)
{
    // One unit per byte is always enough: an escape takes one unit for one byte, a surrogate pair
    // two for four.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t* begin = reinterpret_cast<char16_t*>(text.data());
    text.truncate(writeText(begin, bytes) - begin);
    return text;
}

QByteArray toBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype plainFrom = 0;
    const auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            bytes += QStringView(text).mid(plainFrom, to - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // Bytes below 0x80 are valid by themselves, so escapes run from U+DC80 to U+DCFF. A low
        // surrogate right after a high one belongs to a pair and stays in the plain run.
        const bool escaped = unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF &&
                             !(i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()));
        if (!escaped)
            continue;
        flushPlain(i);
        bytes += char(unit - kEscapeBase);
        plainFrom = i + 1;
    }
    flushPlain(text.size());
    return bytes;
}

}  // namespace RawName
