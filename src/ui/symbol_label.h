#pragma once

#include "platform/named_color.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

// A symbol followed by one line of plain text, both in one colour ("Valid"
// with its check mark). Either may be empty. Setters that change nothing
// leave the widget untouched. The text is the label's accessible name.
class SymbolLabel : public QWidget {
    Q_OBJECT
public:
    SymbolLabel(const QString& symbol, const QString& text, const QFont& font, NamedColor color,
                QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    QString text() const { return m_text; }
    NamedColor color() const { return m_color; }
    void setSymbol(const QString& symbol);
    void setText(const QString& text);
    void setColor(NamedColor color);
    // Sets all three at once; what is unchanged stays untouched.
    void set(const QString& symbol, const QString& text, NamedColor color);
    void setSpacing(int spacing);
    // The symbol's size in logical pixels; the font's pixel size by default.
    void setSymbolSize(int size);
    // A separate colour for the symbol (the yellow bulb before a grey hint).
    void setSymbolColor(NamedColor color);
    // Lets the label narrow below its text, which is then cut with an ellipsis:
    // for texts read from files, which must never widen their pane. The whole
    // text is then the label's tooltip while it is cut.
    void setElidable(bool elidable);
    // Whether the text is cut at the current width.
    bool isCut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int symbolSize() const;
    int textLeft() const;
    // Keeps the tooltip and the accessible name on the whole text.
    void updateWholeText();

    QString m_symbol;
    QString m_text;
    NamedColor m_color;
    std::optional<NamedColor> m_symbolColor;
    int m_spacing = 4;
    int m_symbolSize = 0;
    bool m_elidable = false;
};
