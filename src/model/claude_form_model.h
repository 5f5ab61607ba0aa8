#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>

// CLAUDE.md as a list of heading sections, the model behind the section form.
// Section texts use "\n"; the file's own line ending is remembered at parse
// time and written back by toMarkdown, so a CR LF file stays CR LF, and so are
// a leading byte-order mark and whether the text ends with a line break. A "#"
// line inside a fenced code block is content, never a heading.
class ClaudeFormModel : public QObject {
    Q_OBJECT
public:
    struct ClaudeSection {
        QUuid id;
        QString title; // "(Preamble)" or "(Content)" for a section without a heading
        int level = 0; // 1-6, or 0 without a heading line
        QString content;
        bool isCollapsed = false;

        // A section is its id: the same section with edited text or a
        // collapsed card is still the same section.
        bool operator==(const ClaudeSection& other) const { return id == other.id; }
    };

    static std::shared_ptr<ClaudeFormModel> parse(const QString& content);
    // (level, title) of a heading line, or (0, none) for any other line.
    static std::pair<int, std::optional<QString>> parseHeading(const QString& line);

    QString toMarkdown() const;

    const QList<ClaudeSection>& sections() const { return m_sections; }
    // Notifies unless the new list has the same ids in the same order.
    void setSections(QList<ClaudeSection> sections);

    void addSection(const QString& title, int level);
    void removeSection(const QUuid& id);
    void moveSection(int from, int to);
    void updateSection(const QUuid& id, std::optional<QString> title, std::optional<int> level,
                       std::optional<QString> content);

    QString lineEnding() const { return m_lineEnding; }

signals:
    void sectionsChanged();

private:
    ClaudeFormModel() = default;

    QList<ClaudeSection> m_sections;
    QString m_lineEnding = QStringLiteral("\n");
    bool m_byteOrderMark = false;
    // Whether the text ended with a line break; none for an empty text.
    std::optional<bool> m_finalLineBreak;
};
