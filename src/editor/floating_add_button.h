#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

class QVariantAnimation;

// The round "plus" button over the raw editor that opens and closes the
// snippets panel. Expanded, its plus is turned 45 degrees into a cross; held
// down, it shrinks a little.
class FloatingAddButton : public QAbstractButton {
    Q_OBJECT
public:
    static qreal rotationFor(bool isExpanded) { return isExpanded ? 45.0 : 0.0; }
    static qreal scaleFor(bool isPressed) { return isPressed ? 0.9 : 1.0; }

    explicit FloatingAddButton(QWidget* parent = nullptr);

    bool isExpanded() const { return m_isExpanded; }
    // Shows the state without reporting it.
    void setExpanded(bool expanded);
    bool isPressed() const { return isDown(); }

    QSize sizeHint() const override;

signals:
    // A click asks for the opposite state; the owner decides.
    void expandedToggled(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap render(qreal devicePixelRatio) const;

    bool m_isExpanded = false;
    QPixmap m_cache;
    QString m_cacheKey;
    qreal m_angle = 0;
    QVariantAnimation* m_animation = nullptr;
};
