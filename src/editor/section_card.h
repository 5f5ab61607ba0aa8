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
// and token counts. The card fills its fields from the section once; after
// that every user edit sends the section with that one field replaced.
class SectionCard : public QFrame {
    Q_OBJECT
public:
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

    const ClaudeFormModel::ClaudeSection& section() const { return m_section; }
    // The section as the editor now holds it; the shown values are not refilled.
    void setSection(const ClaudeFormModel::ClaudeSection& section) { m_section = section; }

    bool isCollapsed() const { return m_isCollapsed; }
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

signals:
    void updateRequested(const ClaudeFormModel::ClaudeSection& section);
    void deleteRequested();
    void moveUpRequested();
    void moveDownRequested();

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
