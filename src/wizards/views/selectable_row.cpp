/*
 * Draws one catalogue row as a button whose child labels show the mark, symbol, name, star and
 * description. The constructor builds the labels once. setSelected stores the state, and restyle
 * recolours every label, white while selected. paintEvent draws accent glass only behind a
 * selected row. Clicks reach the button itself because every child lets mouse events through.
 */
#include "wizards/views/selectable_row.h"

#include "ui/glass.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

SelectableRow::SelectableRow(Marker marker, const QString& name, const QString& description,
                             const QString& systemImage, bool isRecommended, QWidget* parent)
    : QAbstractButton(parent)
    , m_marker(marker)
    , m_systemImage(systemImage) {
    setText(name);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    m_mark = new QLabel(this);
    layout->addWidget(m_mark);
    m_icon = new QLabel(this);
    m_icon->setFixedWidth(24);
    m_icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_icon);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->setSpacing(4);
    m_name = makeLabel(name, textFont(TextStyle::subheadline), NamedColor::primary, this);
    title->addWidget(m_name);
    m_star = new QLabel(this);
    // The star label is built for every row but shown only for a recommended one.
    m_star->setVisible(isRecommended);
    title->addWidget(m_star);
    title->addStretch(1);
    texts->addLayout(title);
    m_description =
        makeLabel(description, textFont(TextStyle::caption), NamedColor::tertiary, this);
    m_description->setWordWrap(true);
    texts->addWidget(m_description);
    layout->addLayout(texts, 1);

    // Without this, a click on a label would stop at the label and the row would never be pressed.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    restyle();
}

QString SelectableRow::markerSymbol() const {
    // Unselected rows show an empty circle whatever their marker; only the selected symbol depends
    // on checkmark versus radio.
    if (!m_selected)
        return QStringLiteral("circle");
    return m_marker == Marker::checkmark ? QStringLiteral("checkmark.circle.fill")
                                         : QStringLiteral("largecircle.fill.circle");
}

void SelectableRow::setSelected(bool selected) {
    // An unchanged state skips the restyle and the repaint.
    if (selected == m_selected)
        return;
    m_selected = selected;
    restyle();
    update();
}

void SelectableRow::restyle() {
    // The mark and the icon take the body size plus two pixels; for example, a 13 px body gives 15
    // px symbols.
    const int size = textFont(TextStyle::body).pixelSize() + 2;
    setLabelSymbol(m_mark, markerSymbol(), size,
                   m_selected ? NamedColor::white : NamedColor::secondary);
    setLabelSymbol(m_icon, m_systemImage, size,
                   m_selected ? NamedColor::white : NamedColor::secondary);
    setLabelColor(m_name, m_selected ? NamedColor::white : NamedColor::primary);
    setLabelSymbol(m_star, QStringLiteral("star.fill"), 8,
                   m_selected ? NamedColor::white : NamedColor::orange);
    setLabelColor(m_description, m_selected ? NamedColor::white : NamedColor::tertiary);
}

void SelectableRow::paintEvent(QPaintEvent*) {
    // An unselected row paints no background; its labels still draw over whatever lies behind.
    if (!m_selected)
        return;
    QPainter painter(this);
    const QPalette pal = palette();
    // The half-pixel inset keeps the rounded outline's stroke inside the widget's bounds.
    paintGlass(painter, roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8), pal,
               GlassStyle::regular, withOpacity(resolveColor(NamedColor::accent, pal), 0.85));
}
