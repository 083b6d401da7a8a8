#pragma once

#include "Models/JunkCategory.h"
#include "Models/TkIcon.h"

#include <QList>
#include <QString>

// How one engine section is shown: its label, blurb, icon, place and preselection.
struct JunkPresentation {
    QString label;
    QString blurb;
    TkIcon icon = TkIcon::folder;
    qint64 sortOrder = 0;
    bool startsUnticked = false;

    // The row for an engine section title, compared exactly; an unknown title gets a fallback
    // row labelled with the title itself. Texts come in the current UI language. Any thread.
    static JunkPresentation forSection(const QString& title);
};

// The categories that hold items, by their presentation's order, then by title.
QList<JunkCategory> ordered(const QList<JunkCategory>& categories);
