/*
 * A multi-line form field: a GrowingTextEdit inside a rounded box, placed in a FormFieldFrame.
 * Every change of text, validation or limit runs refresh, which rebuilds the display and applies
 * it. Typing also emits textEdited; setText writes through setPlainTextSilently and emits nothing
 * itself.
 */
#include "editor/form_text_editor.h"

#include "editor/growing_text_edit.h"
#include "ui/named_colors.h"

#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The rounded box around the editor: text background, 6 px corners, a faint outline.
class EditorBox : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(resolveColor(NamedColor::secondary, palette()), 0.2), 1));
        painter.setBrush(palette().color(QPalette::Base));
        // The half-pixel inset keeps the 1 px outline crisp inside the frame.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

} // namespace

FormTextEditor::FormTextEditor(std::optional<QString> label, const QString& placeholder,
                               std::optional<ValidationState> validation,
                               std::optional<int> characterLimit, int minHeight,
                               std::optional<QString> helpText, QWidget* parent)
    : FormFieldFrame(parent)
    , m_label(std::move(label))
    , m_validation(std::move(validation))
    , m_limit(characterLimit)
    , m_helpText(std::move(helpText)) {
    m_box = new EditorBox(this);
    auto* boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(8, 8, 8, 8);
    m_edit = new GrowingTextEdit(m_box);
    m_edit->setPlaceholderText(placeholder);
    QPalette p = m_edit->palette();
    p.setColor(QPalette::PlaceholderText, resolveColor(NamedColor::tertiary));
    // With the editor's background transparent, the box's rounded fill shows through.
    p.setColor(QPalette::Base, Qt::transparent); // the box paints the background
    m_edit->setPalette(p);
    m_edit->document()->setDocumentMargin(0);
    // minHeight covers the whole box, so the 8 px margins top and bottom come off: 100 gives 84,
    // and anything under 16 gives 0.
    m_edit->setMinimumEditorHeight(std::max(0, minHeight - 16));
    boxLayout->addWidget(m_edit);
    setInput(m_box);
    // The refresh runs before the signal, so listeners see a counter that is already up to date.
    connect(m_edit, &GrowingTextEdit::userEdited, this, [this](const QString& text) {
        refresh(text);
        emit textEdited(text);
    });
    // Run once with empty text, so the label, counter and help show before any text is set.
    refresh(QString());
}

QString FormTextEditor::text() const {
    return m_edit->plainText();
}

void FormTextEditor::setText(const QString& text) {
    m_edit->setPlainTextSilently(text);
    refresh(text);
}

void FormTextEditor::setValidation(const std::optional<ValidationState>& validation) {
    m_validation = validation;
    refresh(text());
}

void FormTextEditor::setCharacterLimit(std::optional<int> limit) {
    m_limit = limit;
    // Refreshed with the current text, so the counter reflects the new limit at once.
    refresh(text());
}

void FormTextEditor::setEditorFont(const QFont& font) {
    m_edit->setFont(font);
}

bool FormTextEditor::showsPlaceholder() const {
    // The placeholder shows while the document is empty.
    return m_edit->document()->isEmpty();
}

void FormTextEditor::refresh(const QString& text) {
    applyDisplay(FormFieldDisplay::make(m_label, text, m_validation, m_limit, m_helpText),
                 m_validation);
}
