/*
 * Builds the first onboarding step: a painted icon above three centred lines of text, held in the
 * middle of the page by equal stretches above and below. The icon paints three layers in order, a
 * glow, a glass disc and a gradient symbol, each covering the one before, and it looks up its blue
 * and purple in the palette on every paint.
 */
#include "onboarding/welcome_step_view.h"

#include "ui/glass.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_tile.h"
#include "ui/type_scale.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A blurred blue-purple glow behind a glass disc holding the brain symbol.
class WelcomeIcon : public QWidget {
public:
    explicit WelcomeIcon(QWidget* parent)
        : QWidget(parent) {
        // The size is fixed, so the layout always gives the painting a 200 by 200 area whose
        // centre is (100, 100).
        setFixedSize(200, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF center = QRectF(rect()).center();
        const QColor blue = resolveColor(NamedColor::blue, palette());
        const QColor purple = resolveColor(NamedColor::purple, palette());

        // The gradient runs along the diagonal from (0, 0) to (140, 140) in widget coordinates.
        QLinearGradient glow(0, 0, 140, 140);
        glow.setColorAt(0, withOpacity(blue, 0.3));
        glow.setColorAt(1, withOpacity(purple, 0.3));
        // The glow is painted first, so the disc and the symbol cover its middle.
        paintGlow(painter, center, 140, glow, 25);

        // With the centre at (100, 100), the disc spans 50 to 150 on both axes.
        const QRectF disc(center.x() - 50, center.y() - 50, 100, 100);
        QPainterPath circle;
        circle.addEllipse(disc);
        paintGlass(painter, circle, palette(), GlassStyle::ultraThin);

        // The symbol uses full blue and purple, while the glow behind it uses both at 0.3 opacity.
        QLinearGradient symbol(0, 0, 100, 100);
        symbol.setColorAt(0, blue);
        symbol.setColorAt(1, purple);
        SymbolTileLook look;
        look.symbol = QStringLiteral("brain.fill");
        look.symbolSize = 44;
        look.symbolBrush = QBrush(symbol);
        paintSymbolTile(painter, disc, look);
    }
};

QLabel* centredLabel(const QString& text, const QFont& font, NamedColor color, QWidget* parent) {
    QLabel* label = makeLabel(text, font, color, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

WelcomeStepView::WelcomeStepView(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 24, 0, 24);
    layout->setSpacing(32);
    layout->addStretch(1);
    layout->addWidget(new WelcomeIcon(this), 0, Qt::AlignHCenter);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(32, 0, 32, 0);
    texts->setSpacing(12);
    texts->addWidget(
        centredLabel(tr("Welcome to"), textFont(TextStyle::title3), NamedColor::secondary, this));
    // The title is the widget's own font at 28 pixels and bold, not one of the type scale's
    // styles.
    QFont titleFont = font();
    titleFont.setPixelSize(28);
    titleFont.setBold(true);
    texts->addWidget(
        centredLabel(QStringLiteral("Quillmere"), titleFont, NamedColor::primary, this));
    // The line break is fixed in the text, so the label does not wrap on its own.
    texts->addWidget(
        centredLabel(tr("Your helper for teaching Claude\nhow to work in your projects"),
                     textFont(TextStyle::body), NamedColor::secondary, this));
    layout->addLayout(texts);
    layout->addStretch(1);
}
