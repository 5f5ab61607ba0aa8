/*
 * Builds and draws one template card: a vertical stack of symbol, name of up to two lines and
 * star, a fixed two-line description, and a line counting supporting files. The card is a
 * checkable button that never toggles on its own; setSelected flips its checked state, restyle
 * recolours the labels from it, and paintEvent draws accent glass while checked, or clear glass
 * faintly tinted under the pointer. The children let the pointer through, so event can offer the
 * whole name and description in a tooltip while either label is cut.
 */
#include "wizards_views/template_card.h"

#include "platform/text.h"
#include "ui/elided_label.h"
#include "ui/focus_ring.h"
#include "ui/glass.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/shown_text.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Space on every side of the content; it also sets the card's height.
const int padding = 12;
// With 12 px of padding on each side the card is 100 + 2 × 12 = 124 px tall.
const int contentHeight = 100;

// Lines that take their height from their width, never their width from their text.
void wrapInWidth(ElidedLabel* label, int lines) {
    label->setMaximumLines(lines);
    // Ignored width: the text never widens the card; height for width lets the label grow to its
    // wrapped lines, up to the maximum set above.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
}

} // namespace

TemplateCard::TemplateCard(const QString& name, const QString& description,
                           const QString& systemImage, bool isRecommended, int additionalFilesCount,
                           QWidget* parent)
    : QAbstractButton(parent)
    , m_systemImage(systemImage)
    , m_descriptionText(description)
    , m_recommended(isRecommended)
    , m_filesCount(additionalFilesCount) {
    setText(name);
    setAccessibleName(name);
    setAccessibleDescription(description);
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Hover makes the pointer's entry and exit repaint the card, which paintEvent tints through
    // underMouse.
    setAttribute(Qt::WA_Hover);
    setFixedHeight(contentHeight + 2 * padding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    m_icon = new QLabel(this);
    top->addWidget(m_icon, 0, Qt::AlignTop);
    // Two lines before a long name ends in an ellipsis.
    m_name = new ElidedLabel(name, this);
    m_name->setFont(textFont(TextStyle::subheadline, QFont::Bold));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    wrapInWidth(m_name, 2);
    top->addWidget(m_name, 1);
    m_star = new QLabel(this);
    m_star->setVisible(isRecommended);
    top->addWidget(m_star, 0, Qt::AlignTop);
    stack->addLayout(top);

    const QFont caption = textFont(TextStyle::caption);
    m_description = new ElidedLabel(description, this);
    m_description->setFont(caption);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    wrapInWidth(m_description, 2);
    // At least 32 px, or two caption lines when taller: a line spacing of 15 gives 30, so 32; one
    // of 17 gives 34. A fixed height keeps the files line at one place in every card, even for a
    // one-line description.
    const int twoLines = qMax(32, 2 * QFontMetrics(caption).lineSpacing());
    m_description->setFixedHeight(twoLines);
    stack->addWidget(m_description);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    m_filesIcon = new QLabel(this);
    // Shown only for one file or more; a count of zero hides it, and filesLine gives a blank.
    m_filesIcon->setVisible(additionalFilesCount >= 1);
    bottom->addWidget(m_filesIcon);
    m_files = makeLabel(filesLine(), textFont(TextStyle::caption2), NamedColor::tertiary, this);
    // Inside a button a label would take the button's text colour.
    m_files->setForegroundRole(QPalette::WindowText);
    bottom->addWidget(m_files, 1);
    stack->addLayout(bottom);
    stack->addStretch(1);

    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    restyle();
}

QString TemplateCard::filesLine() const {
    // With a count of 2 the line reads "+2 files"; countText picks the singular or plural word.
    return m_filesCount >= 1 ? u'+' + textutil::countText(m_filesCount, QStringLiteral("file"),
                                                          QStringLiteral("files"))
                             : QStringLiteral(" ");
}

void TemplateCard::setSelected(bool selected) {
    // Nothing to restyle or repaint when the state stays.
    if (selected == isChecked())
        return;
    setChecked(selected);
    restyle();
    update();
}

void TemplateCard::restyle() {
    const bool selected = isChecked();
    const NamedColor strong = selected ? NamedColor::white : NamedColor::secondary;
    const qreal ratio = devicePixelRatioF();
    // The card's symbol takes the subheadline size plus 2.
    setLabelSymbol(m_icon, m_systemImage, textFont(TextStyle::subheadline).pixelSize() + 2, strong);
    m_name->setColor(strong);
    setLabelSymbol(m_star, QStringLiteral("star.fill"), textFont(TextStyle::caption2).pixelSize(),
                   selected ? NamedColor::white : NamedColor::orange);
    // The description at 90 %, the files line at 80 % of white while chosen.
    m_description->setColor(selected ? NamedColor::white : NamedColor::tertiary);
    m_description->setColorOpacity(selected ? 0.9 : 1.0);
    const QColor files = selected ? faintWhite(0.8) : resolveColor(NamedColor::tertiary);
    m_filesIcon->setPixmap(symbolPixmap(QStringLiteral("doc.on.doc"),
                                        textFont(TextStyle::caption2).pixelSize(), files, ratio));
    setLabelColor(m_files, files);
}

QString TemplateCard::elidedToolTip() const {
    // Empty when both labels fit, so event hides any tooltip.
    if (!m_name->isElided() && !m_description->isElided())
        return {};
    // The name alone when there is no description; otherwise name and description on two lines.
    return m_descriptionText.isEmpty() ? text() : text() + u'\n' + m_descriptionText;
}

bool TemplateCard::event(QEvent* event) {
    // The labels let the pointer through to the card, so the card tells what is cut.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = elidedToolTip();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plainTextTip(tip, this), this);
        // Handled either way, so the default tooltip does not follow.
        return true;
    }
    return QAbstractButton::event(event);
}

void TemplateCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    // The half-pixel inset keeps the antialiased 10 px corners inside the widget's bounds.
    const QPainterPath shape = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10);
    if (isChecked())
        paintGlass(painter, shape, pal, GlassStyle::regular,
                   withOpacity(resolveColor(NamedColor::accent, pal), 0.85));
    else
        paintGlass(painter, shape, pal, GlassStyle::clear,
                   underMouse() ? withOpacity(resolveColor(NamedColor::primary, pal), 0.05)
                                : QColor());
    if (!showsFocusRing(this))
        return;
    // One pixel in, with radius 9.5, the ring follows the 10 px corner of the card.
    const QPainterPath ring = roundedPath(QRectF(rect()).adjusted(1, 1, -1, -1), 9.5);
    if (isChecked())
        paintFocusRing(painter, ring, roundedPath(QRectF(rect()).adjusted(3, 3, -3, -3), 7.5), pal);
    else
        paintFocusRing(painter, ring, pal);
}
