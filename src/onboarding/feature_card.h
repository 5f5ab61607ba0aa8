#pragma once

#include "platform/named_color.h"

#include <QWidget>

class QVariantAnimation;

// One thing the app does, on a glass card: a tinted icon badge, a title and a
// description of at most two lines. It grows slightly under the pointer and
// can be drawn part-revealed (faded and shifted left) for the staged entrance.
class FeatureCard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal reveal READ reveal WRITE setReveal)
public:
    FeatureCard(const QString& icon, NamedColor iconColor, const QString& title,
                const QString& description, QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    NamedColor iconColor() const { return m_iconColor; }
    QString title() const { return m_title; }
    QString description() const { return m_description; }
    bool isHovered() const { return m_hovered; }
    qreal scale() const { return m_scale; }

    // 0 hidden (transparent, 30 to the left), 1 in place.
    qreal reveal() const { return m_reveal; }
    void setReveal(qreal reveal);

    // The description as drawn: at most two lines, the second cut with an ellipsis.
    QStringList descriptionLines(int width) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    QRectF cardRect() const;

    QString m_icon;
    NamedColor m_iconColor;
    QString m_title;
    QString m_description;
    bool m_hovered = false;
    qreal m_scale = 1.0;
    qreal m_reveal = 1.0;
    QVariantAnimation* m_hoverAnimation;
};
