#pragma once

#include <QObject>
#include <QString>
#include <QVariantAnimation>

// The hovered or the selected look moving from one tile to another: the new tile's look comes in
// while the old one's goes out, eased out over 0.15 s. Only a change runs the animation.
class TileFade : public QObject {
    Q_OBJECT

public:
    explicit TileFade(QObject* parent = nullptr);

    // The look goes to `path` (empty: to no tile); without animation it is there at once.
    void moveTo(const QString& path, bool animated);
    // How much of the look a tile shows, 0 to 1.
    double weight(const QString& path) const;
    bool running() const { return m_animation.state() == QAbstractAnimation::Running; }

Q_SIGNALS:
    void stepped();

private:
    QString m_current;
    QString m_previous;
    QVariantAnimation m_animation;
};
