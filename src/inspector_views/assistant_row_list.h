#pragma once

#include "inspector_views/painted_list.h"
#include "platform/named_color.h"

#include <QFont>
#include <QMargins>
#include <QStringList>

#include <optional>

// How the rows of an AssistantRowList look: a symbol (none for text alone)
// followed by one line of text, optionally on a rounded tinted box.
struct AssistantRowLook {
    QString symbol;
    NamedColor symbolColor = NamedColor::tertiary;
    QFont symbolFont;
    QFont font;
    NamedColor textColor = NamedColor::secondary;
    int spacing = 8;                    // between rows
    int symbolSize = 0;                 // the symbol font's size when 0
    int symbolGap = 6;                  // between the symbol and the text
    QMargins padding;                   // around a row's symbol and text
    std::optional<NamedColor> boxColor; // a row's box, at boxOpacity
    qreal boxOpacity = 0.08;
    int boxRadius = 6;

    bool operator==(const AssistantRowLook&) const = default;
};

// The section rows of the inspectors, and their other lists (imports,
// references, globs, read-only files, permission rules): one painted row per
// item, in order, equal items each on their own row, every text plain and cut
// to one line, its whole text in the row's tooltip and for a screen reader.
// With no items it shows the empty text, when there is one.
class AssistantRowList : public PaintedList {
    Q_OBJECT
public:
    explicit AssistantRowList(const AssistantRowLook& look, QWidget* parent = nullptr);

    const QStringList& items() const { return m_items; }
    // Repaints only the rows on screen whose text changed; the list's height
    // follows what it shows.
    void setItems(const QStringList& items);
    const AssistantRowLook& look() const { return m_look; }
    void setLook(const AssistantRowLook& look);
    QString emptyText() const { return m_emptyText; }
    void setEmptyText(const QString& text);
    // True while the empty text stands in for the rows.
    bool showsEmptyText() const { return m_items.isEmpty() && !m_emptyText.isEmpty(); }

protected:
    int rowCount() const override;
    QString rowText(int row) const override;
    int rowHeight() const override;
    int rowSpacing() const override;
    void paintRow(QPainter& painter, int row, const QRect& rect) const override;
    bool rowIsCut(int row, const QRect& rect) const override;
    int inkBelowRow() const override;

private:
    int symbolSize() const;
    QRect textRect(const QRect& rect) const;

    AssistantRowLook m_look;
    QStringList m_items;
    QString m_emptyText;
};
