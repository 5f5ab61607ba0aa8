#pragma once

#include "platform/named_color.h"

#include <QWidget>

// One line of plain text, cut with an ellipsis when it does not fit. Used for
// names and paths read from disk: they are never interpreted as rich text.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setColor(NamedColor color);
    void setAlignment(Qt::Alignment alignment);
    // Where the text is cut: at the end (the default) or in the middle, for
    // paths whose both ends matter.
    void setElideMode(Qt::TextElideMode mode);
    // The text as drawn at the current width.
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    NamedColor m_color = NamedColor::primary;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};
