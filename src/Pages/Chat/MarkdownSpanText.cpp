/*
 * Keeps a Qt Quick text document filled with styled spans. A changed document, span list or style
 * value is stored, announced through one shared signal and followed by write(), which clears the
 * document and lays all spans again from the members. The values may therefore arrive in whatever
 * order the view sets them: until a document is there, they are only kept.
 */
#include "Pages/Chat/MarkdownSpanText.h"

#include <QDesktopServices>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

MarkdownSpanText::MarkdownSpanText(QObject* parent)
    : QObject(parent)
{
}

void MarkdownSpanText::setDocument(QQuickTextDocument* document)
{
    if (document == m_document)
        return;
    m_document = document;
    Q_EMIT changed();
    write();
}

void MarkdownSpanText::setSpans(const QVariant& spans)
{
    Markdown::Spans value = spans.value<Markdown::Spans>();
    if (value == m_spans)
        return;
    m_spans = std::move(value);
    Q_EMIT changed();
    write();
}

void MarkdownSpanText::write()
{
    // The pointer also turns null when the view's document is destroyed, so a later change of
    // style ends here.
    if (!m_document)
        return;
    QTextDocument* document = m_document->textDocument();
    document->clear();
    QTextCursor cursor(document);
    QTextBlockFormat block;
    // The height is a percentage: a spacing of 0.2 gives 120, the default 0 gives 100.
    block.setLineHeight(100.0 * (1.0 + m_lineSpacing), QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    for (const Markdown::Span& span : m_spans) {
        // A fresh format for each span keeps one span's style out of the next.
        QTextCharFormat format;
        if (span.styles & Markdown::SpanStyle::Strong)
            format.setFontWeight(m_strongWeight);
        if (span.styles & Markdown::SpanStyle::Emphasis)
            format.setFontItalic(true);
        if (span.styles & Markdown::SpanStyle::Strikethrough)
            format.setFontStrikeOut(true);
        if (span.styles & Markdown::SpanStyle::Code) {
            format.setFontFamilies({m_monoFamily});
            // This property holds whole pixels, so the default 12.5 becomes 13.
            format.setProperty(QTextFormat::FontPixelSize, qRound(m_codeSize));
            format.setBackground(m_codeBackground);
        }
        if (!span.link.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(span.link);
            format.setForeground(m_linkColor);
            format.setFontUnderline(true);
        }
        cursor.insertText(span.text, format);
    }
}

void MarkdownSpanText::openLink(const QString& link) const
{
    // Whatever an anchor holds, only the safe schemes open.
    if (Markdown::isActiveLink(link))
        QDesktopServices::openUrl(QUrl(link));
}
