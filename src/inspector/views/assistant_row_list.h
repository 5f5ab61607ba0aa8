#pragma once

#include "platform/named_color.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

// How the rows of an AssistantRowList look: a symbol (none for text alone)
// followed by one line of text.
struct AssistantRowLook {
    QString symbol;
    NamedColor symbolColor = NamedColor::tertiary;
    QFont symbolFont;
    QFont font;
    NamedColor textColor = NamedColor::secondary;
    int spacing = 8; // between rows

    bool operator==(const AssistantRowLook&) const = default;
};

// The section rows of the assistant inspectors, and their other lists (imports,
// references, globs, read-only files): one painted row per item, in order, equal
// items each on their own row, every text plain and cut to one line. Painting
// the rows, rather than a widget per row, keeps a file of thousands of sections
// cheap to show and to update while typing. With no items it shows the empty
// text, when there is one.
class AssistantRowList : public QWidget {
    Q_OBJECT
public:
    explicit AssistantRowList(const AssistantRowLook& look, QWidget* parent = nullptr);

    const QStringList& items() const { return m_items; }
    // Repaints only the rows whose text changed; the height changes only with
    // the number of rows.
    void setItems(const QStringList& items);
    const AssistantRowLook& look() const { return m_look; }
    void setLook(const AssistantRowLook& look);
    QString emptyText() const { return m_emptyText; }
    void setEmptyText(const QString& text);
    // True while the empty text stands in for the rows.
    bool showsEmptyText() const { return m_items.isEmpty() && !m_emptyText.isEmpty(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rowHeight() const;
    int symbolSize() const;
    int rowCount() const;
    QRect rowRect(int row) const;

    AssistantRowLook m_look;
    QStringList m_items;
    QString m_emptyText;
};
