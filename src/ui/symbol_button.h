#pragma once

#include "platform/named_color.h"

#include "ui/painted_button.h"

class QVariantAnimation;

// A borderless button showing one symbol in a fixed frame, with a circular hit
// shape. It can turn its symbol (a chevron that points down while expanded),
// sit on a glass circle, and be "concealed": then it draws nothing and lets
// clicks through to what lies beneath.
class SymbolButton : public PaintedButton {
    Q_OBJECT
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
public:
    explicit SymbolButton(const QString& symbol, int symbolSize, NamedColor color,
                          QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    NamedColor color() const { return m_color; }
    void setColor(NamedColor color);
    void setFrameSize(QSize size);
    void setGlassBackground(bool on);

    qreal rotation() const { return m_rotation; }
    void setRotation(qreal degrees);
    // Turns to `degrees` with an ease-in-out of `milliseconds`.
    void rotateTo(qreal degrees, int milliseconds);

    bool isConcealed() const { return m_concealed; }
    void setConcealed(bool concealed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    bool event(QEvent* event) override;

private:
    QString m_symbol;
    int m_symbolSize;
    NamedColor m_color;
    QSize m_frame{24, 24};
    bool m_glass = false;
    bool m_concealed = false;
    qreal m_rotation = 0;
    QVariantAnimation* m_animation = nullptr;
};
