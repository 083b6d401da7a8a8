#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// A fixed list of choices for a picker or a list of fixed rows: each row has a value, a symbol
// and texts made in the UI language. relabel() makes the texts again and reports only the rows
// whose texts changed, so a language change reaches the view row by row.
class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { ValueRole = Qt::UserRole + 1, LabelRole, DetailRole, SymbolRole };

    struct Choice {
        QVariant value;
        QString symbol;
        std::function<QString()> label;
        std::function<QString()> detail = [] { return QString(); };
    };

    explicit ChoiceListModel(QList<Choice> choices, QObject* parent = nullptr);
    // Choices of whole numbers, each named by `label` in the UI language of the moment.
    static QList<Choice> numbers(const QList<qint64>& values, QString (*label)(qint64));

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row holding `value`, or -1 when none does (a stored value outside the choices).
    Q_INVOKABLE int indexOf(const QVariant& value) const;
    Q_INVOKABLE QVariant valueAt(int row) const;
    void relabel();

private:
    struct Row {
        Choice choice;
        QString label;
        QString detail;
    };
    QList<Row> m_rows;
};
