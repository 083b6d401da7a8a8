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

bool less(const QString& a, const QString& b)
{
    return compareCodePoints(canonical(a), canonical(b)) < 0;
}

bool same(const QString& a, const QString& b)
{
    return a == b || canonical(a) == canonical(b);
}

}  // namespace TextOrder
