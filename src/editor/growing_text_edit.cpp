#include "editor/growing_text_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

#include <cmath>

GrowingTextEdit::GrowingTextEdit(QWidget* parent)
    : QTextEdit(parent) {
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A form's text box is one field among others: Tab goes on to the next
    // (the raw editor is where a tab character is typed).
    setTabChangesFocus(true);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &GrowingTextEdit::updateHeight);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_filling)
            emit userEdited(plainText());
    });
    updateHeight();
}

QString GrowingTextEdit::plainText() const {
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void GrowingTextEdit::setPlainTextSilently(const QString& text) {
    if (text == plainText())
        return;
    m_filling = true;
    setPlainText(text);
    m_filling = false;
}

void GrowingTextEdit::setMinimumEditorHeight(int height) {
    m_minHeight = height;
    updateHeight();
}

void GrowingTextEdit::keyPressEvent(QKeyEvent* event) {
    // Shift+Return would insert U+2028, which no file should get from a plain editor.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        textCursor().insertText(QStringLiteral("\n"));
        ensureCursorVisible();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void GrowingTextEdit::wheelEvent(QWheelEvent* event) {
    // The box shows all its lines and has nothing to scroll: the wheel
    // belongs to the page around it (Ctrl+wheel still zooms nothing here).
    if (verticalScrollBar()->maximum() == 0) {
        event->ignore();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void GrowingTextEdit::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    updateHeight();
}

void GrowingTextEdit::updateHeight() {
    // The frame and the viewport's margins come on top of the document's own
    // height; the last line is cut off if either is left out.
    const QMargins m = contentsMargins();
    const QMargins v = viewportMargins();
    const int content =
        static_cast<int>(std::ceil(document()->documentLayout()->documentSize().height()));
    const int height = std::max(m_minHeight, content + m.top() + m.bottom() + v.top() + v.bottom());
    if (height != minimumHeight() || height != maximumHeight())
        setFixedHeight(height);
    verticalScrollBar()->setValue(0);
}
