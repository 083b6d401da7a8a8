#pragma once

#include <QString>
#include <algorithm>
#include <string_view>

// Strings that share one buffer instead of each holding a copy. A QString may begin anywhere inside
// its buffer; a part made here is one more reference to it, so writing to either detaches as usual.
namespace SharedText {

// The characters [from, from + size) of `whole`, sharing its buffer. The character after the part
// must be a '\0' (the end of `whole`, or a terminator written there), as every QString expects.
inline QString part(const QString& whole, qsizetype from, qsizetype size)
{
    QString shared = whole;
    QString::DataPointer& data = shared.data_ptr();
    data.setBegin(data.data() + from);
    data.size = size;
    return shared;
}

// The end of `whole` from `from` on, sharing its buffer.
inline QString tail(const QString& whole, qsizetype from) { return part(whole, from, whole.size() - from); }

// The most UTF-16 units the UTF-8 text can take: every byte gives one unit at most.
inline qsizetype utf16Bound(std::string_view utf8) { return qsizetype(utf8.size()); }

// Writes the UTF-8 text at `out` as QString::fromUtf8 reads it; returns the end of what it wrote.
inline char16_t* writeUtf8(char16_t* out, std::string_view utf8)
{
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::transform(utf8.begin(), utf8.end(), out, [](char c) { return char16_t(c); });
    const QString wide = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return std::copy_n(reinterpret_cast<const char16_t*>(wide.constData()), wide.size(), out);
}

}  // namespace SharedText
