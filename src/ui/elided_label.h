#pragma once

#include "platform/named_color.h"

#include <QStringList>
#include <QWidget>

// Plain text cut with an ellipsis when it does not fit: one line by default, or
// wrapped onto up to `maximumLines` lines. Used for names, paths and values read
// from disk: they are never interpreted as rich text. Line breaks in the text
// show as spaces unless the label keeps them (a description of several
// paragraphs). While the text is cut, its tooltip holds the whole of it, unless
// the owner gave it one of its own; its accessible name always does. However
// long the text (a value of a megabyte), only the lines it shows are laid out,
// each no longer than a line of its width holds (layOutParagraph).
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
    // The text with its line breaks as spaces; its first `length` units alone
    // when `length` is not negative.
    QString singleLineText(qsizetype length = -1) const;
    // How much of the text `lines` lines `width` wide may show: each holds at
    // most lineCharacterLimit(width) units, with a line break after it, and
    // what follows the last one tells where it ends. The rest is never read,
    // so a label of a few lines costs the same whatever its text's length.
    static qsizetype readLength(int width, qsizetype lines);
    struct Wrapping {
        QStringList lines;
        // A character too long to show (a letter under thousands of
        // accents) ended the lines: the text goes on past them, however few.
        bool stopped = false;
    };
    // Appends the lines of the paragraph text[start, end) wrapped at `width`
    // until `wrapping` holds `limit` or stopped; false when that cut the
    // paragraph short.
    bool wrapInto(Wrapping& wrapping, const QString& text, qsizetype start, qsizetype end,
                  int width, qsizetype limit) const;
    QStringList wrapped(const QString& text, int width, qsizetype limit) const;
    // The first `limit` lines of the text wrapped at `width`, each kept line
    // break starting a new line. Only those lines are laid out, so that a
    // label of a few lines costs the same whatever the length of its text.
    Wrapping wrappedText(int width, qsizetype limit) const;
    // The text wrapped at `width` up to a line more than may show. A layout
    // asks a label's height at the same few widths many times over: the
    // lines of the last few widths are kept until the text or its look
    // changes.
    const Wrapping& shownLines(int width) const;
    // The width of the text on one line (of each paragraph that may show,
    // when the label keeps line breaks), kept until the text or its look
    // changes.
    int textWidth() const;
    void forgetLayout();
    // `sameTip`: the tooltip of the text as it was shows the text as it is.
    void refreshWholeTextTip(bool sameTip);

    QString m_text;
    NamedColor m_color = NamedColor::primary;
    qreal m_colorOpacity = 1.0;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    int m_maximumLines = 1;
    bool m_keepsLineBreaks = false;
    // The tooltip this label set itself, to tell it from one its owner set.
    QString m_wholeTextTip;
    struct WrappingAt {
        int width = 0;
        Wrapping wrapping;
    };
    static constexpr qsizetype rememberedWidths = 4;
    // The latest first.
    mutable QList<WrappingAt> m_wrappings;
    mutable int m_textWidth = -1;
};
