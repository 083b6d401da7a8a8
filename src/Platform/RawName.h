#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

// File names are bytes; most are UTF-8, some are not (a name written in another encoding). A
// QString holds a name that is not UTF-8 without loss in the form Python calls "surrogateescape":
// each byte that is no part of a valid UTF-8 sequence becomes the lone surrogate U+DC00 + byte.
// Valid UTF-8 never gives a lone surrogate, so two different names never give the same text, and
// the bytes come back from it exactly.
namespace RawName {

QString toText(std::string_view bytes);

// Writes toText(bytes) at `out`, which has room for bytes.size() units; returns the end.
char16_t* writeText(char16_t* out, std::string_view bytes);

// The bytes a text from toText was made of; other text is written as UTF-8.
QByteArray toBytes(QStringView text);

}  // namespace RawName
