#include "model/claude_form_model.h"

#include "model/code_fence.h"
#include "model/form_text.h"
#include "platform/text.h"

std::pair<int, std::optional<QString>> ClaudeFormModel::parseHeading(const QString& line) {
    const QString text = textutil::trimmed(line);
    if (!text.startsWith(u'#'))
        return {0, std::nullopt};
    qsizetype count = 0;
    while (count < text.size() && text[count] == u'#')
        ++count;
    if (count > 6)
        return {0, std::nullopt};
    if (count == text.size())
        return {int(count), QString()};
    if (text[count] != u' ')
        return {0, std::nullopt};
    return {int(count), textutil::trimmed(QStringView(text).mid(count + 1))};
}

std::shared_ptr<ClaudeFormModel> ClaudeFormModel::parse(const QString& content) {
    std::shared_ptr<ClaudeFormModel> model(new ClaudeFormModel());
    model->m_lineEnding = formtext::fileLineEnding(content);
    if (!content.isEmpty())
        model->m_finalLineBreak = formtext::endsWithLineBreak(content);
    // A byte-order mark is written back first. The white space before the
    // first section is never written back, so a mark behind it counts too.
    QString source = content;
    qsizetype first = 0;
    while (first < source.size() &&
           (textutil::isHorizontalWhitespace(source[first]) || textutil::isNewline(source[first])))
        ++first;
    if (first < source.size() && source[first] == QChar(0xfeff)) {
        model->m_byteOrderMark = true;
        source.remove(first, 1);
    }

    const QStringList lines = textutil::splitLines(source);
    QStringList preamble;
    std::optional<ClaudeSection> current;
    QStringList currentLines;
    CodeFence fence;

    auto finishCurrent = [&] {
        current->content = textutil::trimmedNewlines(currentLines.join(u'\n'));
        model->m_sections.append(*current);
        currentLines.clear();
    };

    for (const QString& line : lines) {
        std::optional<QString> title;
        int level = 0;
        if (!fence.isOpen())
            std::tie(level, title) = parseHeading(line);
        if (!title)
            fence.isCode(line);

        if (!title) {
            (current ? currentLines : preamble).append(line);
            continue;
        }
        if (!current) {
            const QString text = textutil::trimmedWhitespaceAndNewlines(preamble.join(u'\n'));
            if (!text.isEmpty())
                model->m_sections.append(
                    {QUuid::createUuid(), QStringLiteral("(Preamble)"), 0, text});
        } else {
            finishCurrent();
        }
        current = ClaudeSection{QUuid::createUuid(), *title, level, QString()};
    }

    if (current) {
        finishCurrent();
    } else {
        const QString text = textutil::trimmedWhitespaceAndNewlines(lines.join(u'\n'));
        if (!text.isEmpty())
            model->m_sections.append({QUuid::createUuid(), QStringLiteral("(Content)"), 0, text});
    }
    return model;
}

QString ClaudeFormModel::toMarkdown() const {
    QString out;
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const ClaudeSection& section = m_sections[i];
        if (section.level >= 1) {
            out += QString(section.level, u'#');
            out += u' ';
            out += section.title;
            out += u'\n';
        }
        if (!section.content.isEmpty()) {
            if (section.level >= 1)
                out += u'\n';
            out += section.content;
        }
        if (i < m_sections.size() - 1)
            out += QStringLiteral("\n\n");
    }
    if (m_finalLineBreak)
        formtext::setFinalLineBreak(out, *m_finalLineBreak);
    if (m_byteOrderMark)
        out.prepend(QChar(0xfeff));
    return formtext::withLineBreaks(out, m_lineEnding);
}

void ClaudeFormModel::setSections(QList<ClaudeSection> sections) {
    const bool sameIds = sections == m_sections;
    m_sections = std::move(sections);
    if (!sameIds)
        emit sectionsChanged();
}

void ClaudeFormModel::addSection(const QString& title, int level) {
    m_sections.append({QUuid::createUuid(), title, level, QString()});
    emit sectionsChanged();
}

void ClaudeFormModel::removeSection(const QUuid& id) {
    // An in-place change of the list, so observers hear of it even when no
    // section had the id.
    m_sections.removeIf([&](const ClaudeSection& section) { return section.id == id; });
    emit sectionsChanged();
}

void ClaudeFormModel::moveSection(int from, int to) {
    const int count = int(m_sections.size());
    if (from < 0 || from == to || from >= count || to < 0 || to > count)
        return;
    const ClaudeSection section = m_sections.takeAt(from);
    emit sectionsChanged();
    m_sections.insert(from < to ? to - 1 : to, section);
    emit sectionsChanged();
}

void ClaudeFormModel::updateSection(const QUuid& id, std::optional<QString> title,
                                    std::optional<int> level, std::optional<QString> content) {
    const auto it = std::find_if(m_sections.begin(), m_sections.end(),
                                 [&](const ClaudeSection& section) { return section.id == id; });
    if (it == m_sections.end())
        return;
    const qsizetype index = it - m_sections.begin();
    if (title) {
        m_sections[index].title = std::move(*title);
        emit sectionsChanged();
    }
    if (level) {
        m_sections[index].level = *level;
        emit sectionsChanged();
    }
    if (content) {
        m_sections[index].content = std::move(*content);
        emit sectionsChanged();
    }
}
