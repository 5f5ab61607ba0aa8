#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class FormUndoStep;
class LineNumbersView;

// The raw text editor with its line-number gutter. It shows the document text
// and reports only the user's own edits, each as the whole new text with the
// document's own line breaks: a CR LF file stays CR LF, and breaks the user
// did not touch keep their exact form. Text from elsewhere is applied as the
// smallest replacement, so the caret, the scroll position and the undo
// history survive; an undo or redo gives back the very breaks it took away.
class RawTextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RawTextEditor(QWidget* parent = nullptr);

    // The text as the document holds it (not as the widget spells it).
    const QString& documentText() const { return m_text; }
    // Shows `text` when it differs from what is shown. `newDocument` starts a
    // fresh undo history (another file).
    void setDocumentText(const QString& text, bool newDocument = false);
    // A form's change: `text` replaces the document text as one undo step,
    // with `step` (owned from here on) beside it to bring the form's model
    // back. Consecutive edits with the same non-empty `typingKey` (keystrokes
    // in one field) make a single step, as typed characters do here; any
    // other edit, an undo or a redo in between starts a new one. Nothing is
    // recorded when the text is already shown.
    void recordFormEdit(const QString& text, const QString& typingKey,
                        std::unique_ptr<FormUndoStep> step);
    // Empties the undo history (another file).
    void clearHistory();

    // Caret offset in characters (graphemes) of documentText().
    qsizetype caretGraphemeOffset();
    void setCaretGraphemeOffset(qsizetype offset);

    void setLineNumbersVisible(bool visible);
    bool lineNumbersVisible() const { return m_showLineNumbers; }
    void setEditorFont(const QFont& font);
    LineNumbersView* lineNumbers() const { return m_gutter; }

    // The break typed by the user: the document's first CR LF, LF or CR, else LF.
    QString lineEnding() const { return m_lineEnding; }

signals:
    void textEditedByUser(const QString& text);
    void caretMoved(qsizetype graphemeOffset);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class LineNumbersView;

    void onContentsChange(int position, int removed, int added);
    void onTextChanged();
    void onCursorPositionChanged();
    void updateGutterWidth();
    void updateGutter(const QRect& rect, int dy);
    void spliceText(qsizetype start, qsizetype end, const QString& inserted);
    // A text with a long run without spaces wraps anywhere, which lays it out
    // in one pass; checks the text around the change from `start` to `end`.
    void checkLongRun(qsizetype start, qsizetype end);
    // One change of m_text: the stretch at `start` that held `removed` came
    // to hold `inserted`. `undoSteps` is the document's count of undo commands
    // once it was made.
    struct TextEdit {
        qsizetype start = 0;
        QString removed;
        QString inserted;
        int undoSteps = 0;
    };
    // Replaces the part of the document that differs from `text` through
    // `cursor`; the change made, or nothing when the text was set whole.
    std::optional<TextEdit> replaceChangedText(QTextCursor& cursor, const QString& text);
    void rebuildFromWidget();
    // The history of m_text beside the document's undo history. The widget
    // knows one kind of line break; an undo or redo takes its text from here,
    // with the breaks it had.
    void resetEdits();
    void recordEdit(TextEdit edit);
    int undoStepsAt(size_t applied) const;
    // Moves m_text to the recorded text the document's history is now at, and
    // checks it against the widget's change from `position` to `addedEnd`
    // (showing `shown`); false, with nothing changed, when none matches.
    bool followHistory(qsizetype position, qsizetype addedEnd, const QString& shown);
    void indexBreaks();
    qsizetype docToBuffer(qsizetype docPosition) const;
    qsizetype bufferToDoc(qsizetype offset) const;
    qsizetype graphemesBefore(qsizetype offset);

    LineNumbersView* m_gutter = nullptr;
    bool m_showLineNumbers = true;
    QString m_text;
    QString m_spare; // the previous text, reused for the next edit
    // How m_text (at `text`, of `size`) came from m_spare: the stretch from
    // `start` to `end` gave way to `inserted` characters.
    struct SpareEdit {
        const QChar* text = nullptr;
        qsizetype size = 0;
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype inserted = 0;
        qsizetype shift() const { return inserted - (end - start); }
    };
    std::optional<SpareEdit> m_spareEdit;
    QString m_lineEnding = QStringLiteral("\n");
    // Document positions of the block breaks that are CR LF in m_text, sorted:
    // the only breaks whose length differs between the widget and the text.
    std::vector<qsizetype> m_crlfBreaks;
    bool m_pushing = false;
    bool m_edited = false;
    bool m_wrapAnywhereQueued = false;
    // A known grapheme count at a line start of m_text, so the caret offset is
    // counted from near the caret, not from the top.
    qsizetype m_anchorOffset = 0;
    qsizetype m_anchorGraphemes = 0;
    // The last caret answer, valid while the caret and the text stay put.
    int m_caretDocPosition = -1;
    const QChar* m_caretText = nullptr;
    qsizetype m_caretGraphemes = 0;
    // The last form step, while typing in its field may still join it.
    struct OpenStep {
        int revision = 0;
        FormUndoStep* step = nullptr;
    };
    QString m_typingKey;
    std::optional<OpenStep> m_openStep;
    // The edits since the history began (m_editsApplied of them make m_text;
    // the rest can be redone), and the undo count of the text before them.
    std::vector<TextEdit> m_edits;
    size_t m_editsApplied = 0;
    int m_baseUndoSteps = 0;
    // The user's edit added a command to the document's history: it is not
    // an undo or redo, whatever the count says.
    bool m_commandAdded = false;
};
