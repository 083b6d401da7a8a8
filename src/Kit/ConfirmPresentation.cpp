#include "Kit/ConfirmPresentation.h"

#include <QPointer>
#include <QTextLayout>

namespace {

bool isSet(const QVariant& item) { return item.isValid() && !item.isNull(); }

int lineCount(const QString& text, const QFont& font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// The first and last characters of `text`, `kept` in all, around an ellipsis; never half of a
// surrogate pair.
QString keepEnds(const QString& text, qsizetype kept)
{
    qsizetype tail = kept / 2;
    qsizetype head = kept - tail;
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

}  // namespace

ConfirmPresentation::ConfirmPresentation(QObject* parent)
    : QObject(parent), m_details({"label", "text"}, {}, this), m_shownPaths({"path"}, {}, this)
{
}

void ConfirmPresentation::setItem(const QVariant& item)
{
    const QVariant value = isSet(item) ? item : QVariant();
    if (m_item == value)
        return;
    m_item = value;
    ++m_itemsSet;
    Q_EMIT itemChanged();
    followRequest();
}

void ConfirmPresentation::setPresented(bool presented)
{
    if (m_presented == presented)
        return;
    m_presented = presented;
    Q_EMIT presentedChanged();
    followRequest();
}

void ConfirmPresentation::setContent(const QVariant& content)
{
    const ZestConfirmContent value = ZestConfirmContent::fromVariant(content);
    if (m_content == value)
        return;
    m_content = value;
    Q_EMIT contentChanged();
    // Once confirmed or cancelled the card fades out as it was: the page's data may already
    // have moved on, or its binding gone back to an empty content.
    if (m_phase == Phase::Absent || m_phase == Phase::Presented)
        showContent();
}

bool ConfirmPresentation::confirm()
{
    if (m_phase != Phase::Presented)
        return false;
    const QVariant shownItem = m_item;
    const quint64 itemsSetBefore = m_itemsSet;
    setPhase(Phase::Confirming);
    const QPointer guard(this);
    Q_EMIT confirmed(shownItem);
    if (!guard)
        return true;
    // A handler that asks about another item at once gets a new presentation, not a cleared one.
    // Whether it set one is counted rather than compared: a script object equals no copy of itself.
    if (isSet(m_item) && m_itemsSet != itemsSetBefore) {
        showContent();
        setPhase(Phase::Presented);
        Q_EMIT presentationStarted();
        return true;
    }
    clearRequest();
    setPhase(Phase::Closing);
    return true;
}

void ConfirmPresentation::cancel()
{
    if (m_phase == Phase::Presented)
        clearRequest();
}

bool ConfirmPresentation::handleKey(int key)
{
    if (m_phase != Phase::Presented)
        return false;
    if (key == Qt::Key_Escape)
        cancel();
    return true;
}

void ConfirmPresentation::finishClosing()
{
    if (m_phase == Phase::Closing)
        setPhase(Phase::Absent);
}

bool ConfirmPresentation::requested() const { return m_presented || isSet(m_item); }

void ConfirmPresentation::followRequest()
{
    if (m_phase == Phase::Confirming)
        return;  // confirm() settles the phase once the handler has returned
    if (requested() && (m_phase == Phase::Absent || m_phase == Phase::Closing)) {
        showContent();
        setPhase(Phase::Presented);
        Q_EMIT presentationStarted();
    } else if (!requested() && m_phase == Phase::Presented) {
        setPhase(Phase::Closing);
    }
}

void ConfirmPresentation::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void ConfirmPresentation::showContent()
{
    if (m_shown == m_content)
        return;
    m_shown = m_content;
    QList<KeyedListModel::Row> details;
    for (const ZestConfirmContent::DetailRow& row : m_shown.details)
        details.append({row.id.toString(), {row.label, row.text}});
    m_details.setRows(details);
    QList<KeyedListModel::Row> paths;
    for (const QString& path : m_shown.shownPaths())
        paths.append({path, {path}});
    m_shownPaths.setRows(paths);
    Q_EMIT shownContentChanged();
}

void ConfirmPresentation::clearRequest()
{
    setItem(QVariant());
    setPresented(false);
}

QString ConfirmPresentation::elideMiddle(const QString& text, const QFont& font, qreal width, int maxLines)
{
    if (width <= 0 || maxLines <= 0 || lineCount(text, font, width) <= maxLines)
        return text;
    // The most characters, split between both ends, that still fit.
    qsizetype fits = 0;
    qsizetype tooMany = text.size();
    while (tooMany - fits > 1) {
        const qsizetype kept = (fits + tooMany) / 2;
        (lineCount(keepEnds(text, kept), font, width) <= maxLines ? fits : tooMany) = kept;
    }
    return keepEnds(text, fits);
}
