#include "snippets_views/snippets_panel.h"

#include "snippets_views/snippets_panel_content.h"
#include "ui/glass.h"
#include "ui/named_colors.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kCardWidth = 320;
// Beside the library pane in a small window the editor is narrower than the card.
constexpr int kCardMinimumWidth = 240;
constexpr int kCardMaxHeight = 440;
constexpr qreal kCardRadius = 16;
// Shadow: radius 20, 8 below the card; the margins leave it room.
constexpr int kShadowBlur = 20;
constexpr int kShadowOffset = 8;
const QMargins kShadowMargins(kShadowBlur, kShadowBlur - kShadowOffset, kShadowBlur,
                              kShadowBlur + kShadowOffset);

} // namespace

SnippetsPanel::SnippetsPanel(EditorState* state, ViewFlags* flags, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_flags(flags) {
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(kShadowMargins);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(kCardMinimumWidth + kShadowMargins.left() + kShadowMargins.right());
    setMaximumWidth(kCardWidth + kShadowMargins.left() + kShadowMargins.right());
    setMaximumHeight(kCardMaxHeight + kShadowMargins.top() + kShadowMargins.bottom());

    m_type = ::panelType(m_state->selectedFile());
    rebuild();
    connect(m_state, &EditorState::selectedFileChanged, this, [this] {
        const PanelType type = ::panelType(m_state->selectedFile());
        if (type != m_type) {
            m_type = type;
            rebuild();
        } else {
            refreshEnabled();
        }
    });
    // Opened again after a close: the category and the search start over.
    connect(m_flags, &ViewFlags::showSnippetsChanged, this, [this] {
        if (m_flags->showSnippets())
            rebuild();
    });
    connect(m_state, &EditorState::isDocumentLoadedChanged, this, &SnippetsPanel::refreshEnabled);
}

void SnippetsPanel::rebuild() {
    auto* fresh = new SnippetsPanelContent(panelContent(m_type), m_state, m_flags, this);
    if (m_content) {
        delete layout()->replaceWidget(m_content, fresh);
        m_content->deleteLater();
        m_content->hide();
    } else {
        layout()->addWidget(fresh);
    }
    m_content = fresh;
    // Given the focus, the panel gives it to its search field.
    setFocusProxy(fresh->searchField());
    refreshEnabled();
}

void SnippetsPanel::refreshEnabled() {
    // With nothing open, or a file that failed to load, an insert could be
    // neither seen nor saved.
    m_content->setInsertsEnabled(m_state->selectedFile().has_value() &&
                                 m_state->isDocumentLoaded());
}

QSize SnippetsPanel::sizeHint() const {
    return {maximumWidth(), maximumHeight()};
}

QRect SnippetsPanel::cardRect() const {
    return rect().marginsRemoved(kShadowMargins);
}

void SnippetsPanel::resizeEvent(QResizeEvent* event) {
    m_shadow = QImage();
    QWidget::resizeEvent(event);
}

void SnippetsPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect card = cardRect();
    if (m_shadow.isNull() && !card.isEmpty()) {
        // A shape blurred by shrinking and growing again: cheap and even.
        QImage shape(size(), QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        {
            QPainter shapePainter(&shape);
            shapePainter.setRenderHint(QPainter::Antialiasing);
            shapePainter.fillPath(
                roundedPath(QRectF(card.translated(0, kShadowOffset)), kCardRadius),
                QColor(0, 0, 0, qRound(255 * 0.12)));
        }
        const int factor = 8;
        m_shadow = shape
                       .scaled(std::max(1, width() / factor), std::max(1, height() / factor),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawImage(0, 0, m_shadow);
    // Nothing blurs the text beneath the card, so any of it that showed
    // through would run into the rows' own text: the card is filled with the
    // window colour outright, the glass keeping only its edge and sheen.
    const QPainterPath shape =
        roundedPath(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, palette().color(QPalette::Window));
    paintGlass(painter, shape, palette(), GlassStyle::regular);
}
