/*
 * Shows the last step as three parts driven by one value, contentProgress: a painted check badge,
 * a painted title and body, and a button column. setContentProgress stores the value, sets the
 * buttons' opacity effect from it (clamped to 0..1) and repaints the badge and the message. Those
 * two read the value back through progressOf while painting. Each show deletes the old animations,
 * resets progress to 0 and the add button's scale to 1, then runs a spring from 0 to 1 and a
 * separate endless pulse. Hiding stops only the pulse.
 */
#include "onboarding/get_started_step_view.h"

#include "ui/capsule_button.h"
#include "ui/glass.h"
#include "ui/motion.h"
#include "ui/named_colors.h"
#include "ui/symbol_tile.h"
#include "ui/type_scale.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>

namespace {

// The cast is not checked, so callers must pass a GetStartedStepView; both painters pass the view
// they were built with.
qreal progressOf(const QWidget* view) {
    return static_cast<const GetStartedStepView*>(view)->contentProgress();
}

// The green glow and the glass disc with the check mark, grown from half size.
class CheckBadge : public QWidget {
public:
    CheckBadge(GetStartedStepView* view, QWidget* parent)
        : QWidget(parent)
        , m_view(view) {
        setFixedSize(170, 170);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal progress = progressOf(m_view);
        // Progress 0 draws nothing. Values above 1 from the spring's overshoot still draw, with
        // the opacity clamped at 1.
        if (progress <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(qBound(0.0, progress, 1.0));
        const QPointF center = QRectF(rect()).center();
        // The scale runs from 0.5 at progress 0 to 1 at progress 1, and goes past 1 in the
        // overshoot (1.1 gives 1.05). The translate pair makes it grow around the centre.
        const qreal scale = 0.5 + 0.5 * progress;
        painter.translate(center);
        painter.scale(scale, scale);
        painter.translate(-center);

        const QColor green = resolveColor(NamedColor::green, palette());
        QLinearGradient glow(0, 0, 120, 120);
        glow.setColorAt(0, withOpacity(green, 0.3));
        glow.setColorAt(1, withOpacity(resolveColor(NamedColor::cyan, palette()), 0.3));
        paintGlow(painter, center, 120, glow, 18);

        // An 88-wide disc centred in the 170 square; the tile is drawn inside the same rectangle.
        const QRectF disc(center.x() - 44, center.y() - 44, 88, 88);
        QPainterPath circle;
        circle.addEllipse(disc);
        paintGlass(painter, circle, palette(), GlassStyle::ultraThin);
        SymbolTileLook look;
        look.symbol = QStringLiteral("checkmark.circle.fill");
        look.symbolSize = 40;
        look.symbolBrush = QBrush(green);
        paintSymbolTile(painter, disc, look);
    }

private:
    GetStartedStepView* m_view;
};

// "You're All Set!" and its line, rising 20 into place as they fade in.
class ReadyMessage : public QWidget {
public:
    ReadyMessage(GetStartedStepView* view, QWidget* parent)
        : QWidget(parent)
        , m_view(view) {
        m_title = QObject::tr("You're All Set!");
        m_body = QObject::tr("Ready to start? Add your first project folder.\nOr skip and "
                             "explore the app first.");
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The fixed height covers the 28 title, a 12 gap, two body lines counted as 20 each, 4
        // between them, and 20 for the rise in paintEvent: 28 + 12 + 40 + 4 + 20 = 104.
        setFixedHeight(titleFont().pixelSize() + 12 + 2 * 20 + 4 + 20);
    }

protected:
    static QFont titleFont() {
        QFont font = textFont(TextStyle::body);
        font.setPixelSize(28);
        font.setBold(true);
        return font;
    }

    void paintEvent(QPaintEvent*) override {
        const qreal progress = progressOf(m_view);
        if (progress <= 0)
            return;
        QPainter painter(this);
        painter.setOpacity(qBound(0.0, progress, 1.0));
        // At progress 0 the text sits 20 lower and rises into place at 1. Overshoot lifts it
        // slightly higher: 1.1 gives an offset of -2.
        painter.translate(0, 20 * (1 - progress));
        const QRectF area = QRectF(rect()).adjusted(32, 0, -32, 0);
        const QFont title = titleFont();
        const QFontMetricsF titleMetrics(title);
        painter.setFont(title);
        painter.setPen(resolveColor(NamedColor::primary, palette()));
        painter.drawText(QRectF(area.left(), 0, area.width(), titleMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, m_title);
        const QFont body = textFont(TextStyle::body);
        const QFontMetricsF bodyMetrics(body);
        painter.setFont(body);
        painter.setPen(resolveColor(NamedColor::secondary, palette()));
        qreal y = titleMetrics.height() + 12;
        // Each line of the body is centred on its own, one body height plus 4 below the previous
        // line.
        for (const QString& line : m_body.split(QLatin1Char('\n'))) {
            painter.drawText(QRectF(area.left(), y, area.width(), bodyMetrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop, line);
            y += bodyMetrics.height() + 4;
        }
    }

private:
    GetStartedStepView* m_view;
    QString m_title;
    QString m_body;
};

} // namespace

GetStartedStepView::GetStartedStepView(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 24, 0, 24);
    layout->setSpacing(28 - 25); // the badge's glow room makes up the rest
    layout->addStretch(1);

    m_badge = new CheckBadge(this, this);
    layout->addWidget(m_badge, 0, Qt::AlignHCenter);
    m_message = new ReadyMessage(this, this);
    layout->addWidget(m_message);

    m_buttons = new QWidget(this);
    auto* buttons = new QVBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(14 - 12); // the add button keeps 12 around it for its shadow
    m_addProject = new CapsuleButton(tr("Add Your First Project"),
                                     QStringLiteral("folder.badge.plus"), m_buttons);
    m_addProject->setLook(CapsuleButton::Look::prominent);
    m_addProject->setFillColor(NamedColor::blue);
    m_addProject->setFont(textFont(TextStyle::subheadline, QFont::DemiBold));
    m_addProject->setSymbolSize(16);
    m_addProject->setSpacing(10);
    m_addProject->setPadding(28, 14);
    m_skip = new CapsuleButton(tr("Skip and Explore"), QString(), m_buttons);
    m_skip->setLook(CapsuleButton::Look::glass);
    m_skip->setFont(textFont(TextStyle::subheadline, QFont::Medium));
    m_skip->setTextColor(NamedColor::secondary);
    m_skip->setPadding(20, 10);
    buttons->addWidget(m_addProject, 0, Qt::AlignHCenter);
    buttons->addWidget(m_skip, 0, Qt::AlignHCenter);
    // The buttons fade through this effect rather than through paint. It starts at 0, so they are
    // unseen until the entrance runs.
    m_buttonsOpacity = new QGraphicsOpacityEffect(m_buttons);
    m_buttonsOpacity->setOpacity(0);
    m_buttons->setGraphicsEffect(m_buttonsOpacity);
    layout->addWidget(m_buttons);
    layout->addStretch(1);

    connect(m_addProject, &CapsuleButton::clicked, this, &GetStartedStepView::addProjectRequested);
    connect(m_skip, &CapsuleButton::clicked, this, &GetStartedStepView::skipRequested);
}

// The stored value is not clamped. The overshoot reaches the badge's scale and the message's
// offset, while only the opacity is clamped.
void GetStartedStepView::setContentProgress(qreal progress) {
    m_progress = progress;
    m_buttonsOpacity->setOpacity(qBound(0.0, progress, 1.0));
    m_badge->update();
    m_message->update();
}

bool GetStartedStepView::isPulsing() const {
    // False before the first show and after a hide, since hiding stops the pulse.
    return m_pulse && m_pulse->state() == QAbstractAnimation::Running;
}

void GetStartedStepView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Deleting the old groups takes their child animations with them. Both pointers are null on
    // the first show.
    delete m_entrance;
    delete m_pulse;
    setContentProgress(0);
    // A hide can stop the pulse mid-swell, so the scale is reset before the new one starts.
    m_addProject->setScale(1.0);

    m_entrance = new QSequentialAnimationGroup(this);
    m_entrance->addPause(100);
    auto* grow = new QPropertyAnimation(this, "contentProgress", m_entrance);
    grow->setDuration(500);
    grow->setStartValue(0.0);
    grow->setEndValue(1.0);
    QEasingCurve spring(QEasingCurve::OutBack);
    spring.setOvershoot(1.0);
    grow->setEasingCurve(spring);
    m_entrance->addAnimation(grow);
    motion::start(m_entrance);

    // Swell to 1.03 and back, for as long as the step shows.
    m_pulse = new QSequentialAnimationGroup(this);
    // The 800 pause outlasts the entrance (100 + 500), so the swelling starts only once everything
    // is in place.
    m_pulse->addPause(800);
    auto* cycle = new QSequentialAnimationGroup(m_pulse);
    for (const auto& [from, to] : {std::pair{1.0, 1.03}, std::pair{1.03, 1.0}}) {
        auto* half = new QPropertyAnimation(m_addProject, "scale", cycle);
        half->setDuration(1500);
        half->setStartValue(from);
        half->setEndValue(to);
        half->setEasingCurve(QEasingCurve::InOutSine);
        cycle->addAnimation(half);
    }
    // -1 repeats the 3000 swell-and-return cycle without end. The pause sits outside this loop, so
    // it runs only once.
    cycle->setLoopCount(-1);
    m_pulse->addAnimation(cycle);
    motion::start(m_pulse);
}

void GetStartedStepView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_pulse)
        m_pulse->stop();
}
