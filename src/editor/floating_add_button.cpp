/*
 * A round snippets button that draws itself from a cached pixmap. A click only emits
 * expandedToggled with the opposite of the current state; the owner answers through setExpanded,
 * which animates the plus from its present angle to 0 or 45 degrees. Each animation step stores
 * the angle and repaints. paintEvent renders a new pixmap only when the angle, the pressed state,
 * the pixel ratio or the base colour differ from the last render, so repaints caused by the editor
 * beneath it cost a single copy.
 */
#include "editor/floating_add_button.h"

#include "ui/focus_ring.h"
#include "ui/glass.h"
#include "ui/motion.h"
#include "ui/named_colors.h"
#include "ui/painted_button.h"
#include "ui/symbol_icon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
constexpr int kDiameter = 44;
constexpr int kShadow = 8; // room around the circle for its shadow
} // namespace

FloatingAddButton::FloatingAddButton(QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(QStringLiteral("Snippets"));
    setAccessibleName(QStringLiteral("Snippets"));
    // Fixed at the 60 × 60 hint, so render() can rely on size() never changing.
    setFixedSize(sizeHint());
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    // OutBack overshoots, so the plus turns a little past its target and settles back.
    m_animation->setEasingCurve(QEasingCurve::OutBack);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    });
    // The click leaves m_isExpanded alone; the button changes only when the owner calls
    // setExpanded.
    connect(this, &QAbstractButton::clicked, this, [this] { emit expandedToggled(!m_isExpanded); });
    // Pressed and released repaint because the pressed state is part of the cache key and of the
    // scale.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

void FloatingAddButton::setExpanded(bool expanded) {
    // An unchanged state returns early, so repeated calls do not restart a running turn.
    if (expanded == m_isExpanded)
        return;
    m_isExpanded = expanded;
    m_animation->stop();
    // Starting from the current angle lets a reversal mid-turn go back from where the plus stands,
    // e.g. from 30 back to 0.
    m_animation->setStartValue(m_angle);
    m_animation->setEndValue(rotationFor(expanded));
    motion::start(m_animation);
}

QSize FloatingAddButton::sizeHint() const {
    // 44 + 2 × 8 = 60 px each way, leaving 8 px of room on every side for the shadow.
    return QSize(kDiameter + 2 * kShadow, kDiameter + 2 * kShadow);
}

void FloatingAddButton::keyPressEvent(QKeyEvent* event) {
    // Return and Enter press it as they press the window's other painted buttons.
    if (!pressedByReturn(*this, event))
        QAbstractButton::keyPressEvent(event);
}

// The editor repaints beneath the button at every keystroke; the button is
// drawn once per look and then only copied.
void FloatingAddButton::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    // Every input of render() goes into the key; a change to any of them forces a new pixmap.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(m_angle)
                            .arg(isPressed())
                            .arg(dpr)
                            .arg(palette().color(QPalette::Base).rgba());
    if (key != m_cacheKey) {
        m_cacheKey = key;
        m_cache = render(dpr);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_cache);
    if (showsFocusRing(this)) {
        QPainterPath ring;
        // Radius 22 + 2 = 24 px, so the ring sits just outside the circle.
        ring.addEllipse(QRectF(rect()).center(), kDiameter / 2.0 + 2, kDiameter / 2.0 + 2);
        paintFocusRing(painter, ring, palette());
    }
}

QPixmap FloatingAddButton::render(qreal dpr) const {
    // Sized in device pixels, then marked with the ratio so it draws at logical size.
    QPixmap pixmap(size() * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre makes the scale and the later rotation pivot on the circle's
    // centre.
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal scale = scaleFor(isPressed());
    painter.scale(scale, scale);
    const QRectF circle(-kDiameter / 2.0, -kDiameter / 2.0, kDiameter, kDiameter);

    // A soft shadow: black at 15 %, 4 px down, spread over about 8 px.
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i > 0; i -= 2) {
        // i runs 8, 6, 4, 2: four layers, each with alpha int(38.25 / 4) = 9 and grown by 4, 3, 2
        // and 1 px per side; where all four overlap, they stack toward the 15 %.
        painter.setBrush(QColor(0, 0, 0, int(0.15 * 255 / (kShadow / 2))));
        painter.drawEllipse(circle.translated(0, 4).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0));
    }
    painter.setBrush(palette().color(QPalette::Base));
    painter.setPen(QPen(glassEdgeColor(palette()), 1));
    painter.drawEllipse(circle);

    // Rotated only after the circle is drawn, so only the plus symbol turns.
    painter.rotate(m_angle);
    const int symbol = 18;
    painter.drawPixmap(QPointF(-symbol / 2.0, -symbol / 2.0),
                       symbolPixmap(QStringLiteral("plus"), symbol,
                                    resolveColor(NamedColor::primary, palette()), dpr));
    return pixmap;
}
