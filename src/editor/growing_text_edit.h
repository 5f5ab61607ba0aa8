#pragma once

#include <QTextEdit>

// A plain-text editor that grows with its text instead of scrolling, never
// shorter than its minimum height. Only the user's edits are reported; text set
// by the program is not, so showing a value never writes it back.
class GrowingTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit GrowingTextEdit(QWidget* parent = nullptr);

    // The text exactly as typed: line breaks as "\n", every other character
    // kept (QTextEdit::toPlainText would turn non-breaking spaces into spaces).
    QString plainText() const;
    // Replaces the text without reporting it; does nothing when it is already shown.
    void setPlainTextSilently(const QString& text);

    void setMinimumEditorHeight(int height);
    int minimumEditorHeight() const { return m_minHeight; }

signals:
    void userEdited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void updateHeight();

    int m_minHeight = 0;
    bool m_filling = false;
};
