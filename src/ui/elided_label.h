#pragma once

#include "platform/named_color.h"

#include <QStringList>
#include <QWidget>

// Plain text cut with an ellipsis when it does not fit: one line by default, or
// wrapped onto up to `maximumLines` lines. Used for names, paths and values read
// from disk: they are never interpreted as rich text. Line breaks in the text
// show as spaces unless the label keeps them (a description of several
// paragraphs). While the text is cut, its tooltip holds the whole of it, unless
// the owner gave it one of its own; its accessible name always does.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    NamedColor color() const { return m_color; }
    void setColor(NamedColor color);
    // Draws the colour at this opacity (0-1) on top of its own.
    void setColorOpacity(qreal opacity);
    qreal colorOpacity() const { return m_colorOpacity; }
    void setAlignment(Qt::Alignment alignment);
    // Where the ellipsis goes: Qt::ElideRight (the default) or Qt::ElideMiddle.
    void setElideMode(Qt::TextElideMode mode);
    // Lines the text may wrap onto before it is cut; 1 keeps it on one line.
    void setMaximumLines(int lines);
    int maximumLines() const { return m_maximumLines; }
    // Lets each line break of the text start a new line, within maximumLines.
    void setKeepsLineBreaks(bool keeps);
    bool keepsLineBreaks() const { return m_keepsLineBreaks; }
    // The text as drawn at the current width, lines joined without a break.
    QString displayedText() const;
    // The lines as drawn at `width` (the current width when negative).
    QStringList displayedLines(int width = -1) const;
    // Part of the text is cut at the current width.
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_maximumLines > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString singleLineText() const;
    QStringList wrapped(const QString& text, int width) const;
    // The text wrapped at `width`, each kept line break starting a new line.
    QStringList wrappedText(int width) const;
    void refreshWholeTextTip();

    QString m_text;
    NamedColor m_color = NamedColor::primary;
    qreal m_colorOpacity = 1.0;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    int m_maximumLines = 1;
    bool m_keepsLineBreaks = false;
    // The tooltip this label set itself, to tell it from one its owner set.
    QString m_wholeTextTip;
};
