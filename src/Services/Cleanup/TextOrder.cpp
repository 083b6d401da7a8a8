#include "Services/Cleanup/TextOrder.h"

namespace TextOrder {

namespace {

char32_t codePointAt(QStringView text, qsizetype& i)
{
    const QChar c = text[i++];
    if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i++]);
    return c.unicode();
}

// A UTF-16 unit's place in code-point order, still in 16 bits: the surrogates (code points above
// U+FFFF) move after U+E000..U+FFFF, which move down into their place.
char32_t rank(char16_t unit)
{
    if (unit < 0xD800)
        return unit;
    return unit < 0xE000 ? unit + 0x2000 : unit - 0x800;
}

}  // namespace

QString canonical(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

int compareCodePoints(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = codePointAt(a, i);
        const char32_t y = codePointAt(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

QString pathSortKey(const QString& path)
{
    QString key(path.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    const auto* in = reinterpret_cast<const char16_t*>(path.constData());
    for (qsizetype i = 0; i < path.size(); ++i)
        out[i] = in[i] == u'/' ? u'\0' : char16_t(rank(in[i]));  // no path holds a NUL
    return key;
}

bool less(const QString& a, const QString& b)
{
    return compareCodePoints(canonical(a), canonical(b)) < 0;
}

bool same(const QString& a, const QString& b)
{
    return a == b || canonical(a) == canonical(b);
}

}  // namespace TextOrder
