#pragma once

#include "Platform/RawName.h"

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

// The most UTF-16 units a file name's bytes can take: every byte gives one unit at most.
inline qsizetype utf16Bound(std::string_view bytes) { return qsizetype(bytes.size()); }

// Writes a file name's bytes at `out` as RawName::toText reads them (UTF-8, and each byte that
// is not, kept as itself); returns the end of what it wrote.
inline char16_t* writeName(char16_t* out, std::string_view bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::transform(bytes.begin(), bytes.end(), out, [](char c) { return char16_t(c); });
    return RawName::writeText(out, bytes);
}

}  // namespace SharedText
