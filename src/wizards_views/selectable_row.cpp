/*
 * Builds and draws one selectable catalogue row: a horizontal layout of selection mark, a symbol
 * in a fixed column, the name with an optional star, and a wrapped description. The row is a
 * checkable button whose own clicks never toggle it; setSelected changes the checked state, and
 * restyle then recolours every label from that state, white over the accent glass that paintEvent
 * draws while checked. The child labels let the pointer through, so the row itself gets clicks and
 * tooltip events, and event shows the whole name only while the name label is cut.
 */
#include "wizards_views/selectable_row.h"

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

SelectableRow::SelectableRow(Marker marker, const QString& name, const QString& description,
                             const QString& systemImage, bool isRecommended, QWidget* parent)
    : QAbstractButton(parent)
    , m_marker(marker)
    , m_systemImage(systemImage) {
    // The button text keeps the whole name, which the tooltip shows when the label elides it.
    setText(name);
    setAccessibleName(name);
    setAccessibleDescription(description);
    setCheckable(true);
    // Tab alone gives the row the focus; a click does not take it.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Rows fill the column's width and keep the height their contents ask for.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    m_mark = new QLabel(this);
    layout->addWidget(m_mark);
    m_icon = new QLabel(this);
    // A fixed 24-pixel column keeps every row's name at the same offset, whatever the symbol's
    // width.
    m_icon->setFixedWidth(24);
    m_icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_icon);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->setSpacing(4);
    m_name = new ElidedLabel(name, this);
    m_name->setFont(textFont(TextStyle::subheadline));
    title->addWidget(m_name);
    m_star = new QLabel(this);
    m_star->setVisible(isRecommended);
    title->addWidget(m_star);
    title->addStretch(1);
    texts->addLayout(title);
    m_description =
        makeLabel(description, textFont(TextStyle::caption), NamedColor::tertiary, this);
    m_description->setWordWrap(true);
    // Inside a button a label would take the button's text colour.
    m_description->setForegroundRole(QPalette::WindowText);
    texts->addWidget(m_description);
    layout->addLayout(texts, 1);

    // Every child made above lets the pointer through, so clicks and tooltip events reach the row;
    // a child added after this loop would not.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The row starts unchecked, so this draws the unselected look.
    restyle();
}

QString SelectableRow::markerSymbol() const {
    // Unchecked rows show an empty circle for either marker; checked ones show a filled check or a
    // filled radio mark.
    if (!isChecked())
        return QStringLiteral("circle");
    return m_marker == Marker::checkmark ? QStringLiteral("checkmark.circle.fill")
                                         : QStringLiteral("largecircle.fill.circle");
}

void SelectableRow::setSelected(bool selected) {
    // Nothing to restyle or repaint when the state stays.
    if (selected == isChecked())
        return;
    setChecked(selected);
    restyle();
    update();
}

void SelectableRow::restyle() {
    const bool selected = isChecked();
    // Mark and symbol take the body size plus 2: a 13 px body gives 15 px symbols.
    const int size = textFont(TextStyle::body).pixelSize() + 2;
    const qreal ratio = devicePixelRatioF();
    setLabelSymbol(m_mark, markerSymbol(), size,
                   selected ? NamedColor::white : NamedColor::secondary);
    m_icon->setPixmap(symbolPixmap(m_systemImage, size,
                                   selected ? faintWhite(0.9) : resolveColor(NamedColor::secondary),
                                   ratio));
    m_name->setColor(selected ? NamedColor::white : NamedColor::primary);
    // The star stays at 8 px, whatever the text size.
    setLabelSymbol(m_star, QStringLiteral("star.fill"), 8,
                   selected ? NamedColor::white : NamedColor::orange);
    setLabelColor(m_description, selected ? faintWhite(0.8) : resolveColor(NamedColor::tertiary));
}

bool SelectableRow::event(QEvent* event) {
    // The labels let the pointer through to the row, so the row tells a cut name.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (m_name->isElided())
            QToolTip::showText(help->globalPos(), plainTextTip(text(), this), this);
        else
            QToolTip::hideText();
        // Handled either way: hideText clears a tip still shown from an earlier hover when the
        // name now fits.
        return true;
    }
    return QAbstractButton::event(event);
}

void SelectableRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    // The half-pixel inset puts the antialiased outline on pixel centres, inside the widget's
    // bounds.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isChecked())
        paintGlass(painter, roundedPath(frame, 8), pal, GlassStyle::regular,
                   withOpacity(resolveColor(NamedColor::accent, pal), 0.85));
    if (!showsFocusRing(this))
        return;
    // One pixel in, with radius 7.5, the ring follows the 8 px corner of the glass.
    const QPainterPath ring = roundedPath(QRectF(rect()).adjusted(1, 1, -1, -1), 7.5);
    // While checked, an inner path 3 px in with radius 5.5 goes along with the ring.
    if (isChecked())
        paintFocusRing(painter, ring, roundedPath(QRectF(rect()).adjusted(3, 3, -3, -3), 5.5), pal);
    else
        paintFocusRing(painter, ring, pal);
}
