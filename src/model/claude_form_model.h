#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// CLAUDE.md as a list of heading sections, the model behind the section form.
// Section texts use "\n"; the file's own line ending is remembered at parse
// time and written back by toMarkdown, so a CR LF file stays CR LF, and so are
// a leading byte-order mark and whether the text ends with a line break. A "#"
// line inside a fenced code block is content, never a heading.
//
// The rendering is kept section by section, so rendering the file after a
// change to one section costs a splice of the text, not a pass over all of it.
class ClaudeFormModel : public QObject {
    Q_OBJECT
public:
    struct ClaudeSection {
        QUuid id;
        // One line: the model stores a line break given for it as a space.
        // "(Preamble)" or "(Content)" for a section without a heading.
        QString title;
        int level = 0; // 1-6, or 0 without a heading line
        QString content;
        bool isCollapsed = false;

        // A section is its id: the same section with edited text or a
        // collapsed card is still the same section.
        bool operator==(const ClaudeSection& other) const { return id == other.id; }
        // The same heading, level and text, whatever the ids.
        bool hasSameText(const ClaudeSection& other) const {
            return level == other.level && title == other.title && content == other.content;
        }
    };

    static std::shared_ptr<ClaudeFormModel> parse(const QString& content);
    // (level, title) of a heading line, or (0, none) for any other line.
    static std::pair<int, std::optional<QString>> parseHeading(QStringView line);

    QString toMarkdown() const;

    const QList<ClaudeSection>& sections() const { return m_sections; }
    // The offset of the first section with `id`, or -1.
    qsizetype indexOf(const QUuid& id) const;
    // Notifies unless the new list has the same ids in the same order.
    void setSections(QList<ClaudeSection> sections);

    void addSection(const QString& title, int level);
    // By value: observers told of each removal may change what a reference points to.
    void removeSection(QUuid id);
    void moveSection(int from, int to);
    void updateSection(const QUuid& id, std::optional<QString> title, std::optional<int> level,
                       std::optional<QString> content);

    // The `count` sections from `index` give way to `with`, as one change.
    void replaceSections(qsizetype index, qsizetype count, const QList<ClaudeSection>& with);
    // Reads `content` again into this model, as parse would: the sections at
    // either end whose heading and text did not change keep their ids (and
    // their cards), only the ones between are replaced.
    void readText(const QString& content);

    QString lineEnding() const { return m_lineEnding; }

signals:
    // After every change of the list, also the ones that keep every id.
    void sectionsChanged();
    // Once per operation, after it: the `removed` sections from `index` were
    // replaced by the `inserted` ones now there (a section edited in place is
    // one removed and one inserted, with the same id).
    void sectionsReplaced(qsizetype index, qsizetype removed, qsizetype inserted);

private:
    ClaudeFormModel() = default;

    void renderAll() const;
    // Splices the rendering for a replacement of `count` sections at `index`
    // by the `inserted` ones now there.
    void spliceRendering(qsizetype index, qsizetype count, qsizetype inserted) const;
    QString renderedSection(const ClaudeSection& section) const;
    QString separator() const { return m_lineEnding + m_lineEnding; }
    qsizetype renderedEnd(qsizetype index) const;
    // Gives the rendering the final line break the file had, and takes it
    // back before a splice.
    void finishRendering() const;
    void unfinishRendering() const;

    QList<ClaudeSection> m_sections;
    QString m_lineEnding = QStringLiteral("\n");
    bool m_byteOrderMark = false;
    // Whether the text ended with a line break; none for an empty text.
    std::optional<bool> m_finalLineBreak;

    // The rendering and where each section starts in it, valid while
    // m_renderValid holds. It holds the byte-order mark before the sections
    // and, after them, the final line break the file had (`m_tailAdded`
    // characters added) or not (`m_tailChopped` taken off).
    mutable QString m_rendered;
    mutable std::vector<qsizetype> m_starts;
    mutable bool m_renderValid = false;
    mutable qsizetype m_tailAdded = 0;
    mutable QString m_tailChopped;
};
