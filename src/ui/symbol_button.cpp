/*
 * Paints a symbol button: an optional glass circle or a hover and press tint, the symbol tinted in
 * its named colour and turned about the frame's centre, and a focus ring when one is shown.
 * Rotation is a property written both by setRotation and by the animation that rotateTo makes on
 * first use. Concealing disables the button, hides it from the mouse and takes away its focus all
 * at once, and paintEvent then draws nothing.
 */
#include "ui/symbol_button.h"

#include "ui/focus_ring.h"
#include "ui/glass.h"
#include "ui/motion.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

SymbolButton::SymbolButton(const QString& symbol, int symbolSize, NamedColor color, QWidget* parent)
    : PaintedButton(parent)
    , m_symbol(symbol)
    , m_symbolSize(symbolSize)
    , m_color(color) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolButton::setSymbol(const QString& symbol) {
    m_symbol = symbol;
    update();
}

void SymbolButton::setColor(NamedColor color) {
    m_color = color;
    update();
}

// sizeHint returns m_frame, so the layout must be told as well as the widget resized.
void SymbolButton::setFrameSize(QSize size) {
    m_frame = size;
    resize(size);
    updateGeometry();
    update();
}

void SymbolButton::setGlassBackground(bool on) {
    m_glass = on;
    update();
}

void SymbolButton::setRotation(qreal degrees) {
    m_rotation = degrees;
    update();
}

void SymbolButton::rotateTo(qreal degrees, int milliseconds) {
    // The animation is made on the first call and kept; each later call reuses it.
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { setRotation(value.toReal()); });
    }
    // Stopping it first keeps a running turn from writing over the new target.
    m_animation->stop();
    // A hidden button or a zero-length turn jumps to the end at once, without animating.
    if (!isVisible() || milliseconds <= 0) {
        setRotation(degrees);
        return;
    }
    m_animation->setDuration(milliseconds);
    // The turn starts from the current angle, so a turn reversed midway continues from where it
    // stands.
    m_animation->setStartValue(m_rotation);
    m_animation->setEndValue(degrees);
    motion::start(m_animation);
}

void SymbolButton::setConcealed(bool concealed) {
    if (concealed == m_concealed)
        return;
    m_concealed = concealed;
    setEnabled(!concealed);
    setAttribute(Qt::WA_TransparentForMouseEvents, concealed);
    setFocusPolicy(concealed ? Qt::NoFocus : Qt::TabFocus);
    update();
}

QSize SymbolButton::sizeHint() const {
    return m_frame;
}

void SymbolButton::paintEvent(QPaintEvent*) {
    if (m_concealed)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    if (m_glass) {
        QPainterPath circle;
        circle.addEllipse(frame.adjusted(0.5, 0.5, -0.5, -0.5));
        paintGlass(painter, circle, palette(), GlassStyle::regular,
                   isHovered() ? withOpacity(resolveColor(NamedColor::primary, palette()), 0.06)
                               : QColor());
    } else if (isHovered() || isDown()) {
        QPainterPath circle;
        circle.addEllipse(frame);
        painter.fillPath(circle, withOpacity(resolveColor(NamedColor::primary, palette()),
                                             isDown() ? 0.12 : 0.06));
    }
    QColor color = resolveColor(m_color, palette());
    // A disabled button shows its symbol at 40% opacity.
    if (!isEnabled())
        color = withOpacity(color, 0.4);
    const QPixmap pixmap =
        symbolPixmap(m_symbol, m_symbolSize, color, painter.device()->devicePixelRatioF());
    if (showsFocusRing(this)) {
        QPainterPath ring;
        ring.addEllipse(frame.adjusted(1, 1, -1, -1));
        paintFocusRing(painter, ring, palette());
    }
    // Turning about the centre and drawing the pixmap offset by half its size keeps the symbol
    // centred at any angle.
    painter.translate(frame.center());
    painter.rotate(m_rotation);
    painter.drawPixmap(QPointF(-m_symbolSize / 2.0, -m_symbolSize / 2.0), pixmap);
}

bool SymbolButton::event(QEvent* event) {
    // An icon-only button is read by its tooltip: "Add Project", "Close", ...
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleName(toolTip());
    return PaintedButton::event(event);
}

// Only points within the inscribed circle count. In a 24x24 frame, the point (2, 2) lies 10 px
// from the centre on each axis, and 200 > 144, so a click in the corner misses.
bool SymbolButton::hitButton(const QPoint& pos) const {
    const QPointF center = QRectF(rect()).center();
    const qreal radius = qMin(width(), height()) / 2.0;
    const QPointF delta = QPointF(pos) - center;
    return delta.x() * delta.x() + delta.y() * delta.y() <= radius * radius;
}
