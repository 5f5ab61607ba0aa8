/*
 * Builds a snippet row as a button that lays out child labels: a symbol, two elided lines and an
 * add sign. The children ignore the mouse, so the row receives every press. The button itself
 * paints only the hover wash and the focus ring. Symbol colours live in the label pixmaps, so
 * refreshSymbols must run again whenever the hover progress, enabled state or palette changes. The
 * RowLook factories choose the icon and add-sign colours.
 */
#include "snippets_views/catalogue_row.h"

#include "snippets/snippet_text.h"
#include "ui/elided_label.h"
#include "ui/focus_ring.h"
#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

RowLook RowLook::cliSnippetRow(NamedColor color) {
    return {color, color};
}

RowLook RowLook::snippetRow() {
    return {NamedColor::secondary, NamedColor::accent};
}

RowLook RowLook::skillSnippetRow() {
    return {NamedColor::orange, NamedColor::orange};
}

CatalogueRow::CatalogueRow(const CatalogueRowModel& model, const RowLook& look, QWidget* parent)
    : PaintedButton(parent)
    , m_model(model)
    , m_look(look) {
    setText(model.name);
    setAccessibleName(model.name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The same 150 ms hover ease the chips use; it drives both the wash and the add sign's
    // opacity.
    setHoverDuration(150);
    // A button will not narrow below its text; the row follows the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    m_icon = new QLabel(this);
    m_icon->setFixedWidth(20);
    m_icon->setAlignment(Qt::AlignCenter);
    row->addWidget(m_icon);

    // Both lines narrow with the row, cut with an ellipsis, so the add sign
    // stays in sight however narrow the window leaves the panel.
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    // The name label is owned by the row through its parent but not kept as a member; only the
    // preview and the two symbol labels are read again later.
    auto* name = new ElidedLabel(model.name, this);
    name->setObjectName(QStringLiteral("name"));
    name->setFont(systemFont(12, QFont::Medium));
    lines->addWidget(name);
    m_preview = new ElidedLabel(snippetPreview(model.content), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFont(systemFont(10));
    m_preview->setColor(NamedColor::tertiary);
    lines->addWidget(m_preview);
    row->addLayout(lines, 1);

    m_add = new QLabel(this);
    m_add->setObjectName(QStringLiteral("addSign"));
    m_add->setFixedSize(14, 14);
    row->addWidget(m_add);
    // The labels only show; the row takes every press.
    for (QWidget* child : {static_cast<QWidget*>(m_icon), static_cast<QWidget*>(name),
                           static_cast<QWidget*>(m_preview), static_cast<QWidget*>(m_add)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Paints the first pixmaps; without this call both symbol labels stay empty until the first
    // hover, enabled or palette change.
    refreshSymbols();
}

QString CatalogueRow::preview() const {
    return m_preview->text();
}

qreal CatalogueRow::washOpacity() const {
    // Example: halfway through the hover ease the wash is 0.03 and the add sign 0.8.
    return 0.06 * hoverProgress();
}

qreal CatalogueRow::addSignOpacity() const {
    return 0.6 + 0.4 * hoverProgress();
}

// Taken from the layout rather than from the button, so the height follows the two lines, the
// margins and the spacing.
QSize CatalogueRow::sizeHint() const {
    return layout()->sizeHint();
}

void CatalogueRow::refreshSymbols() {
    const qreal ratio = devicePixelRatioF();
    QColor icon = resolveColor(m_look.iconColor, palette());
    QColor add = withOpacity(resolveColor(m_look.addColor, palette()), addSignOpacity());
    // A disabled row fades both symbols; the add-sign colour already carries its hover opacity
    // before this.
    if (!isEnabled()) {
        icon = withOpacity(icon, 0.4);
        add = withOpacity(add, 0.3);
    }
    m_icon->setPixmap(symbolPixmap(m_model.systemImage, 12, icon, ratio));
    m_add->setPixmap(symbolPixmap(QStringLiteral("plus.circle.fill"), 14, add, ratio));
}

void CatalogueRow::paintEvent(QPaintEvent*) {
    const bool ring = showsFocusRing(this);
    // At rest and without focus there is nothing to draw: the labels paint themselves as child
    // widgets.
    if (hoverProgress() <= 0 && !ring)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(QRectF(rect()), 6),
                     withOpacity(resolveColor(NamedColor::primary, palette()), washOpacity()));
    if (ring)
        paintFocusRing(painter, roundedPath(QRectF(rect()).adjusted(1, 1, -1, -1), 5), palette());
}

// Hover changes the add sign's opacity, which is baked into its pixmap, so the symbols are rebuilt
// before the wash is repainted.
void CatalogueRow::hoverProgressChanged() {
    refreshSymbols();
    update();
}

// The pixmaps hold resolved colours, so an enabled or palette change must rebuild them; the base
// class still receives the event afterwards.
void CatalogueRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        refreshSymbols();
    PaintedButton::changeEvent(event);
}
