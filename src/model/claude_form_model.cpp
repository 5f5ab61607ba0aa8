#include "model/claude_form_model.h"

#include "model/code_fence.h"
#include "model/form_text.h"
#include "platform/text.h"

#include <algorithm>

namespace {

// Whether the unit breaks a line; most characters lie between CR and NEL.
inline bool isBreakUnit(char16_t u) {
    if (u > 0x0D && u < 0x85)
        return false;
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Length of the line break at `i` (CR LF is one), 0 when there is none.
inline qsizetype breakAt(const QChar* text, qsizetype size, qsizetype i) {
    const char16_t u = text[i].unicode();
    if (!isBreakUnit(u))
        return 0;
    return u == u'\r' && i + 1 < size && text[i + 1] == u'\n' ? 2 : 1;
}

// The lines of `text` joined with "\n": the text itself when "\n" is its only
// break.
QString joinedLines(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u'\n' || !isBreakUnit(text[i].unicode())))
        ++i;
    if (i == text.size())
        return text.toString();
    QString out;
    out.reserve(text.size());
    out += text.left(i);
    while (i < text.size()) {
        const qsizetype length = breakAt(text.data(), text.size(), i);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        out += u'\n';
        i += length;
    }
    return out;
}

// A title is the rest of its heading line: a line break in it would end the
// heading there and start the next section's text, or a heading of its own.
ClaudeFormModel::ClaudeSection withOneLineTitle(ClaudeFormModel::ClaudeSection section) {
    section.title = textutil::lineBreaksAsSpaces(section.title);
    return section;
}

bool isHorizontalSpace(QChar c) {
    return c == u' ' || c == u'\t' || (c.unicode() > 0x7F && textutil::isHorizontalWhitespace(c));
}

} // namespace

std::pair<int, std::optional<QString>> ClaudeFormModel::parseHeading(QStringView line) {
    // Most lines are no heading: look at the first non-blank character only.
    qsizetype start = 0;
    while (start < line.size() && isHorizontalSpace(line[start]))
        ++start;
    if (start == line.size() || line[start] != u'#')
        return {0, std::nullopt};
    const QString text = textutil::trimmed(line);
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

    // One pass over the text, line by line, without copying the lines: the
    // text of a section is the stretch between two heading lines.
    const QChar* data = source.constData();
    const qsizetype size = source.size();
    CodeFence fence;
    bool inSection = false;
    ClaudeSection current;
    qsizetype bodyStart = 0; // where the current section's (or the preamble's) lines begin
    qsizetype bodyEnd = 0;   // the end of its last line so far, before that line's break
    bool anyHeading = false;

    const auto finishCurrent = [&] {
        current.content = textutil::trimmedNewlines(
            joinedLines(QStringView(source).mid(bodyStart, bodyEnd - bodyStart)));
        model->m_sections.append(current);
    };

    qsizetype lineStart = 0;
    while (lineStart <= size) {
        qsizetype lineEnd = lineStart;
        qsizetype length = 0;
        while (lineEnd < size && (length = breakAt(data, size, lineEnd)) == 0)
            ++lineEnd;
        const QStringView line(data + lineStart, lineEnd - lineStart);
        std::optional<QString> title;
        int level = 0;
        if (!fence.isOpen())
            std::tie(level, title) = parseHeading(line);
        if (!title) {
            fence.isCode(line);
        } else {
            if (!inSection) {
                const QString preamble = textutil::trimmedWhitespaceAndNewlines(
                    joinedLines(QStringView(source).mid(0, lineStart)));
                if (!preamble.isEmpty())
                    model->m_sections.append(
                        {QUuid::createUuid(), QStringLiteral("(Preamble)"), 0, preamble});
            } else {
                finishCurrent();
            }
            anyHeading = true;
            inSection = true;
            current = ClaudeSection{QUuid::createUuid(), *title, level, QString()};
            bodyStart = lineEnd + length;
        }
        bodyEnd = std::max(bodyStart, lineEnd);
        if (lineEnd == size)
            break;
        lineStart = lineEnd + length;
    }

    if (anyHeading) {
        finishCurrent();
    } else {
        const QString text = textutil::trimmedWhitespaceAndNewlines(joinedLines(source));
        if (!text.isEmpty())
            model->m_sections.append({QUuid::createUuid(), QStringLiteral("(Content)"), 0, text});
    }
    return model;
}

namespace {

// A section's markdown with "\n" breaks: its heading line, an empty line and its text.
QString markdownOf(const ClaudeFormModel::ClaudeSection& section) {
    QString out;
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
    return out;
}

// A text ending in CR, followed by the separator's LF, makes one CR LF break
// of the two in the whole rendering: its pieces then do not add up to it.
bool endsInCr(const ClaudeFormModel::ClaudeSection& section) {
    return section.content.endsWith(u'\r');
}

} // namespace

QString ClaudeFormModel::renderedSection(const ClaudeSection& section) const {
    return formtext::withLineBreaks(markdownOf(section), m_lineEnding);
}

void ClaudeFormModel::renderAll() const {
    const bool splittable =
        std::none_of(m_sections.cbegin(),
                     m_sections.cend() - std::min<qsizetype>(1, m_sections.size()), endsInCr);
    m_starts.assign(m_sections.size(), 0);
    m_tailAdded = 0;
    m_tailChopped.clear();
    if (!splittable) {
        // Rendered whole each time, as the pieces cannot be spliced.
        QString whole;
        for (qsizetype i = 0; i < m_sections.size(); ++i) {
            if (i > 0)
                whole += QStringLiteral("\n\n");
            whole += markdownOf(m_sections[i]);
        }
        if (m_finalLineBreak)
            formtext::setFinalLineBreak(whole, *m_finalLineBreak);
        if (m_byteOrderMark)
            whole.prepend(QChar(0xfeff));
        m_rendered = formtext::withLineBreaks(whole, m_lineEnding);
        m_renderValid = false;
        return;
    }
    QString out;
    if (m_byteOrderMark)
        out += QChar(0xfeff);
    const QString sep = separator();
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (i > 0)
            out += sep;
        m_starts[i] = out.size();
        out += renderedSection(m_sections[i]);
    }
    m_rendered = out;
    m_renderValid = true;
    finishRendering();
}

void ClaudeFormModel::finishRendering() const {
    if (!m_finalLineBreak)
        return;
    if (*m_finalLineBreak) {
        if (!formtext::endsWithLineBreak(m_rendered)) {
            m_rendered += m_lineEnding;
            m_tailAdded = m_lineEnding.size();
        }
        return;
    }
    qsizetype keep = m_rendered.size();
    while (keep > 0 && textutil::isNewline(m_rendered[keep - 1]))
        --keep;
    m_tailChopped = m_rendered.mid(keep);
    m_rendered.truncate(keep);
}

void ClaudeFormModel::unfinishRendering() const {
    m_rendered.chop(m_tailAdded);
    m_tailAdded = 0;
    m_rendered += m_tailChopped;
    m_tailChopped.clear();
}

qsizetype ClaudeFormModel::renderedEnd(qsizetype index) const {
    return index + 1 < qsizetype(m_starts.size()) ? m_starts[index + 1] - separator().size()
                                                  : m_rendered.size();
}

void ClaudeFormModel::spliceRendering(qsizetype index, qsizetype count, qsizetype inserted) const {
    if (!m_renderValid || (count == 0 && inserted == 0))
        return;
    const qsizetype oldCount = qsizetype(m_starts.size());
    const QString sep = separator();
    // A section ending in CR next to a separator: see endsInCr.
    for (qsizetype i = std::max<qsizetype>(0, index - 1);
         i < std::min(index + inserted, m_sections.size() - 1); ++i) {
        if (endsInCr(m_sections[i])) {
            m_renderValid = false;
            return;
        }
    }

    // The sections' own rendering, without the final line break's fix.
    unfinishRendering();
    const qsizetype head = m_byteOrderMark ? 1 : 0;
    QString piece;
    std::vector<qsizetype> pieceStarts;
    for (qsizetype j = 0; j < inserted; ++j) {
        if (j > 0)
            piece += sep;
        pieceStarts.push_back(piece.size());
        piece += renderedSection(m_sections[index + j]);
    }

    qsizetype from = 0;
    qsizetype to = 0;
    qsizetype offset = 0; // where the first new section starts within `piece`
    if (count > 0 && inserted > 0) {
        from = m_starts[index];
        to = renderedEnd(index + count - 1);
    } else if (count > 0) {
        if (index + count < oldCount) {
            from = m_starts[index];
            to = m_starts[index + count];
        } else if (index > 0) {
            from = renderedEnd(index - 1);
            to = m_rendered.size();
        } else {
            from = head;
            to = m_rendered.size();
        }
    } else if (inserted > 0) {
        if (index < oldCount) {
            from = to = m_starts[index];
            piece += sep;
        } else if (oldCount > 0) {
            from = to = m_rendered.size();
            piece.prepend(sep);
            offset = sep.size();
        } else {
            from = to = head;
        }
    }
    m_rendered.replace(from, to - from, piece);

    const qsizetype delta = piece.size() - (to - from);
    std::vector<qsizetype> starts;
    starts.reserve(oldCount - count + inserted);
    starts.insert(starts.end(), m_starts.begin(), m_starts.begin() + index);
    const qsizetype base = count > 0 && inserted > 0 ? from : from + offset;
    for (qsizetype start : pieceStarts)
        starts.push_back(base + start);
    for (qsizetype i = index + count; i < oldCount; ++i)
        starts.push_back(m_starts[i] + delta);
    m_starts = std::move(starts);
    finishRendering();
}

QString ClaudeFormModel::toMarkdown() const {
    if (!m_renderValid)
        renderAll();
    return m_rendered;
}

qsizetype ClaudeFormModel::indexOf(const QUuid& id) const {
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].id == id)
            return i;
    }
    return -1;
}

void ClaudeFormModel::setSections(QList<ClaudeSection> sections) {
    const bool sameIds = sections == m_sections;
    const qsizetype oldCount = m_sections.size();
    for (ClaudeSection& section : sections)
        section = withOneLineTitle(std::move(section));
    m_sections = std::move(sections);
    m_renderValid = false;
    if (!sameIds)
        emit sectionsChanged();
    emit sectionsReplaced(0, oldCount, m_sections.size());
}

void ClaudeFormModel::replaceSections(qsizetype index, qsizetype count,
                                      const QList<ClaudeSection>& with) {
    index = std::clamp<qsizetype>(index, 0, m_sections.size());
    count = std::clamp<qsizetype>(count, 0, m_sections.size() - index);
    if (count == 0 && with.isEmpty())
        return;
    // Edited in place where the lengths agree, so the list is not rebuilt.
    const qsizetype common = std::min(count, with.size());
    for (qsizetype i = 0; i < common; ++i)
        m_sections[index + i] = withOneLineTitle(with[i]);
    if (count > common)
        m_sections.remove(index + common, count - common);
    else if (with.size() > common)
        m_sections.insert(index + common, with.size() - common, ClaudeSection());
    for (qsizetype i = common; i < with.size(); ++i)
        m_sections[index + i] = withOneLineTitle(with[i]);
    spliceRendering(index, count, with.size());
    emit sectionsChanged();
    emit sectionsReplaced(index, count, with.size());
}

void ClaudeFormModel::readText(const QString& content) {
    const std::shared_ptr<ClaudeFormModel> parsed = parse(content);
    if (parsed->m_lineEnding != m_lineEnding || parsed->m_byteOrderMark != m_byteOrderMark ||
        parsed->m_finalLineBreak != m_finalLineBreak) {
        m_lineEnding = parsed->m_lineEnding;
        m_byteOrderMark = parsed->m_byteOrderMark;
        m_finalLineBreak = parsed->m_finalLineBreak;
        m_renderValid = false;
    }
    QList<ClaudeSection> fresh = parsed->m_sections;
    const qsizetype shorter = std::min(fresh.size(), m_sections.size());
    qsizetype head = 0;
    while (head < shorter && fresh[head].hasSameText(m_sections[head]))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           fresh[fresh.size() - 1 - tail].hasSameText(m_sections[m_sections.size() - 1 - tail]))
        ++tail;
    if (head == fresh.size() && head == m_sections.size())
        return;
    replaceSections(head, m_sections.size() - head - tail,
                    fresh.mid(head, fresh.size() - head - tail));
}

void ClaudeFormModel::addSection(const QString& title, int level) {
    replaceSections(m_sections.size(), 0, {{QUuid::createUuid(), title, level, QString()}});
}

void ClaudeFormModel::removeSection(QUuid id) {
    qsizetype index = indexOf(id);
    if (index < 0) {
        // An in-place change of the list, so observers hear of it even when no
        // section had the id.
        emit sectionsChanged();
        return;
    }
    while (index >= 0) {
        replaceSections(index, 1, {});
        index = indexOf(id);
    }
}

void ClaudeFormModel::moveSection(int from, int to) {
    const int count = int(m_sections.size());
    if (from < 0 || from == to || from >= count || to < 0 || to > count)
        return;
    // Two steps to observers, the removal and the insertion, but one
    // replacement of the stretch between.
    const int target = from < to ? to - 1 : to;
    const int first = std::min(from, target);
    const int last = std::max(from, target);
    QList<ClaudeSection> stretch = m_sections.mid(first, last - first + 1);
    if (from < target)
        std::rotate(stretch.begin(), stretch.begin() + 1, stretch.end());
    else
        std::rotate(stretch.begin(), stretch.end() - 1, stretch.end());
    for (int i = first; i <= last; ++i)
        m_sections[i] = stretch[i - first];
    spliceRendering(first, last - first + 1, last - first + 1);
    emit sectionsChanged();
    emit sectionsChanged();
    emit sectionsReplaced(first, last - first + 1, last - first + 1);
}

void ClaudeFormModel::updateSection(const QUuid& id, std::optional<QString> title,
                                    std::optional<int> level, std::optional<QString> content) {
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    if (title) {
        m_sections[index].title = textutil::lineBreaksAsSpaces(*title);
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
    if (title || level || content) {
        spliceRendering(index, 1, 1);
        emit sectionsReplaced(index, 1, 1);
    }
}
