#pragma once

#include "Pages/Chat/MarkdownBlockList.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

// Writes styled spans into a text view's document as plain text with character formats, so
// that no text of a message ever goes through a markup parser; opens its links on a click.
class MarkdownSpanText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY changed)
    Q_PROPERTY(QVariant spans READ spans WRITE setSpans NOTIFY changed)
    Q_PROPERTY(QColor codeBackground MEMBER m_codeBackground WRITE setCodeBackground NOTIFY changed)
    Q_PROPERTY(QColor linkColor MEMBER m_linkColor WRITE setLinkColor NOTIFY changed)
    Q_PROPERTY(QString monoFamily MEMBER m_monoFamily WRITE setMonoFamily NOTIFY changed)
    Q_PROPERTY(qreal codeSize MEMBER m_codeSize WRITE setCodeSize NOTIFY changed)
    Q_PROPERTY(int strongWeight MEMBER m_strongWeight WRITE setStrongWeight NOTIFY changed)
    Q_PROPERTY(qreal lineSpacing MEMBER m_lineSpacing WRITE setLineSpacing NOTIFY changed)
public:
    explicit MarkdownSpanText(QObject* parent = nullptr);

    QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    QVariant spans() const { return QVariant::fromValue(m_spans); }
    void setSpans(const QVariant& spans);
    void setCodeBackground(const QColor& colour) { update(m_codeBackground, colour); }
    void setLinkColor(const QColor& colour) { update(m_linkColor, colour); }
    void setMonoFamily(const QString& family) { update(m_monoFamily, family); }
    void setCodeSize(qreal size) { update(m_codeSize, size); }
    void setStrongWeight(int weight) { update(m_strongWeight, weight); }
    void setLineSpacing(qreal spacing) { update(m_lineSpacing, spacing); }

    // Opens a clicked link, when it is one that may be opened.
    Q_INVOKABLE void openLink(const QString& link) const;

Q_SIGNALS:
    void changed();

private:
    template <typename T>
    void update(T& member, const T& value)
    {
        if (member == value)
            return;
        member = value;
        Q_EMIT changed();
        write();
    }
    void write();

    QPointer<QQuickTextDocument> m_document;
    Markdown::Spans m_spans;
    QColor m_codeBackground;
    QColor m_linkColor;
    QString m_monoFamily;
    qreal m_codeSize = 12.5;
    int m_strongWeight = QFont::Bold;
    qreal m_lineSpacing = 0;  // extra space between lines, in font heights
};
