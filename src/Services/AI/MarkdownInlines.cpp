#include "Services/AI/MarkdownInlines.h"

#include <QUrl>
#include <cmark-gfm.h>
#include <cstring>
#include <memory>

namespace Markdown {

namespace {

// What applies to the text inside an open inline node.
struct Look {
    SpanStyles styles;
    QString link;
    qsizetype textBefore = 0;  // characters laid out when an image opened, to spot an empty alt text
};

// Walks the inline tree with cmark's own iterator rather than by recursion, so that emphasis
// nested thousands deep costs a stack of looks, not of calls.
class InlineWalk {
public:
    Spans run(cmark_node* block)
    {
        const std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(cmark_iter_new(block), cmark_iter_free);
        m_looks.push_back({});
        for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
            cmark_node* node = cmark_iter_get_node(iter.get());
            if (node != block)
                visit(node, event == CMARK_EVENT_ENTER);
        }
        return m_spans;
    }

private:
    void visit(cmark_node* node, bool entering)
    {
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_HTML_INLINE:  // shown as typed, never interpreted
            append(fromCmark(cmark_node_get_literal(node)), look().styles);
            return;
        case CMARK_NODE_CODE:
            append(fromCmark(cmark_node_get_literal(node)), look().styles | SpanStyle::Code);
            return;
        case CMARK_NODE_SOFTBREAK:
            append(QStringLiteral(" "), look().styles);
            return;
        case CMARK_NODE_LINEBREAK:
            append(QStringLiteral("\n"), look().styles);
            return;
        case CMARK_NODE_EMPH:
            return styled(entering, SpanStyle::Emphasis);
        case CMARK_NODE_STRONG:
            return styled(entering, SpanStyle::Strong);
        case CMARK_NODE_LINK:
            return linked(node, entering);
        case CMARK_NODE_IMAGE:
            return image(node, entering);
        default:
            if (std::strcmp(cmark_node_get_type_string(node), "strikethrough") == 0)
                return styled(entering, SpanStyle::Strikethrough);
            return;  // nothing else is enabled; its text, if any, comes through its children
        }
    }

    void styled(bool entering, SpanStyle style)
    {
        if (!entering)
            return m_looks.pop_back();
        Look inner = look();
        inner.styles |= style;
        m_looks.push_back(inner);
    }

    // A link that may not be opened is shown as its text alone; a link inside another keeps
    // the outer address, as only the outer one is clickable.
    void linked(cmark_node* node, bool entering)
    {
        if (!entering)
            return m_looks.pop_back();
        Look inner = look();
        const QString address = fromCmark(cmark_node_get_url(node));
        if (inner.link.isEmpty() && isActiveLink(address))
            inner.link = address;
        m_looks.push_back(inner);
    }

    // Nothing is loaded: the alt text stands in for the picture, linked to the picture's
    // address; without an alt text the address itself is shown.
    void image(cmark_node* node, bool entering)
    {
        const QString address = fromCmark(cmark_node_get_url(node));
        if (entering) {
            linked(node, true);
            look().textBefore = m_length;
            return;
        }
        if (m_length == look().textBefore && isActiveLink(address))
            append(address, look().styles);
        m_looks.pop_back();
    }

    void append(const QString& text, SpanStyles styles)
    {
        if (text.isEmpty())
            return;
        m_length += text.size();
        const QString& link = look().link;
        if (!m_spans.isEmpty() && m_spans.back().styles == styles && m_spans.back().link == link)
            m_spans.back().text += text;
        else
            m_spans.append({text, styles, link});
    }

    Look& look() { return m_looks.back(); }

    Spans m_spans;
    std::vector<Look> m_looks;
    qsizetype m_length = 0;
};

}  // namespace

bool isActiveLink(const QString& address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
                             || scheme == QLatin1String("mailto"));
}

Spans inlines(cmark_node* block) { return InlineWalk().run(block); }

}  // namespace Markdown
