#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the web addresses the program would open in a browser, for a test to look at.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};
