#pragma once

#include "model/claude_form_model.h"

#include <QFrame>
#include <QList>

#include <optional>

class GrowingTextEdit;
class QLabel;
class QLineEdit;
class QToolButton;

// One heading section of the memory-file form: collapse button, level picker
// (#, ##, ###), title, move up and down, delete, and the content with its line
// and token counts. Every user edit sends the section with that one field
// replaced. The form reuses a card for another section once its own scrolls
// away (`bind`), and shows it a section changed elsewhere (an undo) with
// `showSection`.
class SectionCard : public QFrame {
    Q_OBJECT
public:
    enum class Field { title, level, content };

    struct Footer {
        QString lines;
        QString tokens;
        bool operator==(const Footer&) const = default;
    };
    // The level the picker starts from: the section's, or 2 without a heading.
    static int initialLevel(int level);
    // The selected segment (0 for "#" .. 2 for "###"), none for levels 4 to 6.
    static std::optional<int> selectedSegment(int editedLevel);
    // "%lld lines" and "~%lld tokens" of a content.
    static Footer footerFor(const QString& content);

    explicit SectionCard(const ClaudeFormModel::ClaudeSection& section, QWidget* parent = nullptr);

    // Fills every field from `section`, as a new card would be.
    void bind(const ClaudeFormModel::ClaudeSection& section, bool collapsed);
    const ClaudeFormModel::ClaudeSection& section() const { return m_section; }
    // The section as the editor now holds it. A field that shows something
    // else (the section changed without this card: an undo) shows the new
    // value, its caret where the change ends; the others keep theirs.
    void showSection(const ClaudeFormModel::ClaudeSection& section);

    bool isCollapsed() const { return m_isCollapsed; }
    void setCollapsed(bool collapsed);
    int editedLevel() const { return m_editedLevel; }
    QString editedTitle() const;
    QString editedContent() const;
    Footer footer() const { return footerFor(editedContent()); }

    QToolButton* collapseButton() const { return m_collapse; }
    QToolButton* levelButton(int segment) const { return m_levels.value(segment); }
    QLineEdit* titleField() const { return m_title; }
    GrowingTextEdit* contentEditor() const { return m_content; }
    QToolButton* moveUpButton() const { return m_up; }
    QToolButton* moveDownButton() const { return m_down; }
    QToolButton* deleteButton() const { return m_delete; }
    // The control that shows `field`: the title, the content, or the chosen
    // level (the title when none of the three is chosen).
    QWidget* fieldWidget(Field field) const;
    // The card's controls in Tab order.
    QList<QWidget*> focusChain() const;
    // The height of the header at the card's width, which is all a collapsed
    // card shows.
    int headerHeight() const;

signals:
    void updateRequested(const ClaudeFormModel::ClaudeSection& section, SectionCard::Field field);
    void deleteRequested();
    void moveUpRequested();
    void moveDownRequested();
    void collapsedToggled(bool collapsed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void pickLevel(int level);
    void refreshLevels();
    void applyLevelLook();
    void refreshCollapse();
    void refreshFooter(const QString& content);

    ClaudeFormModel::ClaudeSection m_section;
    bool m_isCollapsed = false;
    int m_editedLevel = 2;

    QWidget* m_header = nullptr;
    QToolButton* m_collapse = nullptr;
    QList<QToolButton*> m_levels;
    QLineEdit* m_title = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QToolButton* m_delete = nullptr;
    QWidget* m_body = nullptr;
    GrowingTextEdit* m_content = nullptr;
    QLabel* m_lines = nullptr;
    QLabel* m_tokens = nullptr;
};
