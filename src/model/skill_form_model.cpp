#include "model/skill_form_model.h"

#include "model/form_text.h"
#include "model/frontmatter.h"
#include "platform/text.h"

#include <QHash>

// The reader below knows the small part of YAML that SKILL.md frontmatter
// uses: one key per line, values that continue on deeper lines, "|" and ">"
// blocks, "- " lists and the hooks layout. Whatever it does not understand is
// kept as lines and written back unchanged.

namespace {

enum class Key { Other, Name, Description, Tools, Hooks };

constexpr Key kWrittenKeys[] = {Key::Name, Key::Description, Key::Tools, Key::Hooks};

Key keyOf(const QString& key) {
    if (key == u"name")
        return Key::Name;
    if (key == u"description")
        return Key::Description;
    if (key == u"allowed-tools")
        return Key::Tools;
    if (key == u"hooks")
        return Key::Hooks;
    return Key::Other;
}

QString keyText(Key key) {
    switch (key) {
    case Key::Name:
        return QStringLiteral("name");
    case Key::Description:
        return QStringLiteral("description");
    case Key::Tools:
        return QStringLiteral("allowed-tools");
    case Key::Hooks:
        return QStringLiteral("hooks");
    case Key::Other:
        break;
    }
    return QString();
}

// Indentation as the frontmatter grammar counts it: leading spaces and tabs.
int indentOf(QStringView line) {
    int indent = 0;
    while (indent < line.size() && (line[indent] == u' ' || line[indent] == u'\t'))
        ++indent;
    return indent;
}

bool isBlank(QStringView line) {
    return textutil::trimmed(line).isEmpty();
}

bool isMarkerLine(QStringView line) {
    return textutil::trimmed(line) == u"---";
}

bool hasLineBreak(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return textutil::isNewline(c); });
}

bool hasMarkerLine(const QString& text) {
    const QStringList lines = textutil::splitLines(text);
    return std::any_of(lines.begin(), lines.end(),
                       [](const QString& l) { return isMarkerLine(l); });
}

QString spaces(int count) {
    return QString(count, u' ');
}

// Lines moved `count` columns to the left, as far as their indentation goes.
QStringList dedented(const QStringList& lines, int count) {
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out.append(line.mid(std::min(count, indentOf(line))));
    return out;
}

// A group of lines dedented by its first line's indentation.
QStringList relativeLines(const QStringList& lines) {
    return dedented(lines, indentOf(lines[0]));
}

// Lines placed under `indent`; empty lines stay empty.
void appendIndented(QStringList& out, const QStringList& lines, int indent) {
    for (const QString& line : lines)
        out.append(line.isEmpty() ? line : spaces(indent) + line);
}

// Cuts lines into groups: a group starts at a non-blank line indented no deeper
// than the first line of the group before it; deeper and blank lines belong to
// the open group. Blank lines before the first such line form a group of
// their own.
QList<QStringList> segments(const QStringList& lines) {
    QList<QStringList> groups;
    int headIndent = -1;
    for (const QString& line : lines) {
        const bool blank = isBlank(line);
        if (!blank && (headIndent < 0 || indentOf(line) <= headIndent)) {
            groups.append({line});
            headIndent = indentOf(line);
        } else if (groups.isEmpty()) {
            groups.append({line});
        } else {
            groups.last().append(line);
        }
    }
    return groups;
}

// The key of a "key: value" line (before the first colon, trimmed) and the text
// after the colon; none for a line without a colon.
std::optional<std::pair<QString, QString>> splitKeyLine(const QString& line) {
    const QString text = textutil::trimmed(line);
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    return std::pair{textutil::trimmed(QStringView(text).left(colon)), text.mid(colon + 1)};
}

// A "- item" line: the column of the text after the dash and that text.
std::optional<std::pair<int, QString>> splitItemLine(const QString& line) {
    qsizetype pos = 0;
    while (pos < line.size() && textutil::isHorizontalWhitespace(line[pos]))
        ++pos;
    if (pos >= line.size() || line[pos] != u'-')
        return std::nullopt;
    qsizetype rest = pos + 1;
    if (rest < line.size() && !textutil::isHorizontalWhitespace(line[rest]))
        return std::nullopt; // "-x" is a plain value, not an item
    while (rest < line.size() && textutil::isHorizontalWhitespace(line[rest]))
        ++rest;
    return std::pair{indentOf(line) + int(rest - pos), line.mid(rest)};
}

// --- Scalars ---------------------------------------------------------------

// Inside double quotation marks the writer escapes only what it must.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'"')
            out += QStringLiteral("\\\"");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

QString unescaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u'\\' || next == u'"' || next == u'n') {
                out += next == u'n' ? QChar(u'\n') : next;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

struct BlockHeader {
    bool folded = false;
    int explicitIndent = 0;
};

// "|" or ">", optionally with an indentation digit and a chomping sign.
std::optional<BlockHeader> blockHeader(const QString& value) {
    if (value.isEmpty() || (value[0] != u'|' && value[0] != u'>'))
        return std::nullopt;
    BlockHeader header{value[0] == u'>', 0};
    bool chomping = false;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c >= u'1' && c <= u'9' && header.explicitIndent == 0)
            header.explicitIndent = c.unicode() - u'0';
        else if ((c == u'+' || c == u'-') && !chomping)
            chomping = true;
        else
            return std::nullopt;
    }
    return header;
}

// Folding of a ">" block: lines join with a space, an empty line is a line
// break, and deeper indented lines keep their breaks.
QString folded(const QStringList& pieces) {
    enum class Last { None, Empty, Text, More } last = Last::None;
    QString out;
    for (const QString& piece : pieces) {
        if (piece.isEmpty()) {
            out += u'\n';
            last = Last::Empty;
        } else if (piece[0] == u' ' || piece[0] == u'\t') {
            if (last == Last::Text || last == Last::More)
                out += u'\n';
            out += piece;
            last = Last::More;
        } else {
            if (last == Last::Text)
                out += u' ';
            else if (last == Last::More)
                out += u'\n';
            out += piece;
            last = Last::Text;
        }
    }
    return out;
}

struct Scalar {
    QString text;
    bool isBool = false; // read as a truth value (only for a key's own value)
    qsizetype consumed = 0;
};

// Reads a value: `head` is the text right of "key:" (or of "- "), `rest` the
// lines after it, `parent` the column of the key. With a key, the value is
// read as the frontmatter grammar reads it (quotes removed, true and false
// as truth values); without one (list items, commands) as text.
Scalar readScalar(const QString& key, const QString& head, const QStringList& rest, int parent) {
    const QString value = textutil::trimmed(head);
    if (const std::optional<BlockHeader> block = blockHeader(value)) {
        int blockIndent = parent + block->explicitIndent;
        if (block->explicitIndent == 0) {
            const auto first = std::find_if(rest.begin(), rest.end(),
                                            [](const QString& l) { return !isBlank(l); });
            if (first == rest.end() || indentOf(*first) <= parent)
                return {};
            blockIndent = indentOf(*first);
        }
        qsizetype consumed = 0;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (indentOf(rest[i]) >= blockIndent)
                consumed = i + 1;
            else if (!isBlank(rest[i]))
                break;
        }
        QStringList pieces;
        for (qsizetype i = 0; i < consumed; ++i)
            pieces.append(indentOf(rest[i]) >= blockIndent ? rest[i].mid(blockIndent) : QString());
        return {block->folded ? folded(pieces) : pieces.join(u'\n'), false, consumed};
    }

    // A plain or quoted value may go on over deeper lines, joined by spaces.
    QString text = value;
    qsizetype consumed = 0;
    int pendingBreaks = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (isBlank(rest[i])) {
            ++pendingBreaks;
            continue;
        }
        if (indentOf(rest[i]) <= parent)
            break;
        if (!text.isEmpty())
            text += pendingBreaks > 0 ? QString(pendingBreaks, u'\n') : QStringLiteral(" ");
        text += textutil::trimmed(rest[i]);
        pendingBreaks = 0;
        consumed = i + 1;
    }

    // The writer's one escaped form: double quotation marks around a value
    // that holds a "---" line, which may not stand on a line of its own.
    const QString trimmedText = textutil::trimmed(text);
    if (trimmedText.size() >= 2 && trimmedText.startsWith(u'"') && trimmedText.endsWith(u'"')) {
        const QString inner = unescaped(QStringView(trimmedText).mid(1, trimmedText.size() - 2));
        if (hasMarkerLine(inner))
            return {inner, false, consumed};
    }
    if (!key.isEmpty()) {
        const FrontmatterValue read = parseFrontmatterValue(text, key);
        if (read.isBool())
            return {QString(), true, consumed};
        return {read.text(), false, consumed};
    }
    return {frontmatterTextValue(text), false, consumed};
}

// How a value is written: the text after "key: " and the lines under it.
struct Written {
    QString head;
    QStringList lines;
};

// The plainest writing that reads back as `value`. A value with a line break
// becomes a "|" block, unless one of its lines is "---": that would end the
// frontmatter, so such a value is written on one line in double quotation
// marks with its breaks escaped.
Written writeScalar(const QString& key, const QString& value, int parent) {
    const bool multiLine = hasLineBreak(value);
    const QString text = multiLine ? textutil::splitLines(value).join(u'\n') : value;
    const auto readsBack = [&](const Written& written) {
        const Scalar read = readScalar(key, written.head, written.lines, parent);
        return !read.isBool && read.text == text && read.consumed == written.lines.size();
    };

    QList<Written> candidates;
    if (!multiLine) {
        candidates.append({text, {}});
        const Written doubleQuoted{u'"' + text + u'"', {}};
        const Written singleQuoted{u'\'' + text + u'\'', {}};
        // Quotation marks that the value does not hold itself, where it can.
        candidates.append(text.contains(u'"') ? singleQuoted : doubleQuoted);
        candidates.append(text.contains(u'"') ? doubleQuoted : singleQuoted);
    }
    const QStringList pieces = text.split(u'\n');
    if (std::none_of(pieces.begin(), pieces.end(),
                     [](const QString& p) { return isMarkerLine(p); })) {
        // The block's indentation is found from its first non-blank line, so
        // a block whose first text starts with a space states it.
        const auto first = std::find_if(pieces.begin(), pieces.end(),
                                        [](const QString& p) { return !isBlank(p); });
        const bool stated =
            first == pieces.end() || first->startsWith(u' ') || first->startsWith(u'\t');
        Written block{stated ? QStringLiteral("|2") : QStringLiteral("|"), {}};
        for (const QString& piece : pieces)
            block.lines.append(spaces(parent + 2) + piece);
        candidates.append(block);
    }
    candidates.append({u'"' + escaped(text) + u'"', {}});

    for (const Written& candidate : candidates) {
        if (readsBack(candidate))
            return candidate;
    }
    return candidates.last();
}

// --- Allowed tools -----------------------------------------------------------

struct ToolsRead {
    QStringList tools;
    bool listStyle = false;
};

QStringList splitToolList(const QString& text, bool flow) {
    QStringList tools;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts))
        tools.append(flow ? frontmatterTextValue(piece) : textutil::trimmed(piece));
    return tools;
}

// A comma list ("Bash, Read", also in brackets) or a "- " list on the lines below.
ToolsRead readTools(const QString& head, const QStringList& rest, int parent) {
    ToolsRead result;
    if (!textutil::trimmed(head).isEmpty()) {
        const Scalar read = readScalar(QStringLiteral("allowed-tools"), head, rest, parent);
        if (read.isBool)
            return result;
        const QString text = read.text;
        if (text.size() >= 2 && text.startsWith(u'[') && text.endsWith(u']'))
            result.tools = splitToolList(text.mid(1, text.size() - 2), true);
        else
            result.tools = splitToolList(text, false);
        return result;
    }
    result.listStyle = true;
    for (const QStringList& item : segments(rest)) {
        if (isBlank(item[0]))
            continue;
        if (const auto split = splitItemLine(item[0]))
            result.tools.append(
                readScalar(QString(), split->second, item.mid(1), indentOf(item[0])).text);
    }
    return result;
}

// --- Hooks -------------------------------------------------------------------

using HookCommand = SkillFormModel::SkillHooks::HookCommand;
const QString kPreToolUse = QStringLiteral("PreToolUse");
const QString kPostToolUse = QStringLiteral("PostToolUse");

// What the hooks block holds beyond the commands the form edits, kept as
// groups of lines relative to their own first line.
struct HookExtras {
    QList<QStringList> preItems;                  // items of PreToolUse without a command
    QList<QStringList> postItems;                 // items of PostToolUse without a command
    QList<QStringList> events;                    // other events
    QHash<QUuid, QList<QStringList>> commandKeys; // other keys of a command's item

    bool isEmpty() const {
        return preItems.isEmpty() && postItems.isEmpty() && events.isEmpty() &&
               commandKeys.isEmpty();
    }
};

// One "- command: ..." item, or none when the item holds no command.
std::optional<HookCommand> readHookItem(const QStringList& item, HookExtras& extras) {
    const auto split = splitItemLine(item[0]);
    if (!split || textutil::trimmed(split->second).isEmpty())
        return std::nullopt;
    const int keyColumn = split->first;
    QStringList mapping{spaces(keyColumn) + split->second};
    mapping += item.mid(1);

    QList<QStringList> entries = segments(mapping);
    qsizetype commandIndex = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto keyLine = splitKeyLine(entries[i][0]);
        if (keyLine && keyLine->first == u"command")
            commandIndex = i;
    }
    if (commandIndex < 0)
        return std::nullopt;

    const auto keyLine = splitKeyLine(entries[commandIndex][0]);
    HookCommand command{
        QUuid::createUuid(),
        readScalar(QString(), keyLine->second, entries[commandIndex].mid(1), keyColumn).text};
    QList<QStringList> others;
    for (const QStringList& entry : entries) {
        const auto other = splitKeyLine(entry[0]);
        if (isBlank(entry[0]) || (other && other->first == u"command"))
            continue; // an earlier duplicate of "command" would override the one written
        others.append(relativeLines(entry));
    }
    if (!others.isEmpty())
        extras.commandKeys.insert(command.id, others);
    return command;
}

struct HooksRead {
    SkillFormModel::SkillHooks hooks;
    HookExtras extras;
};

HooksRead readHooks(const QString& head, const QStringList& rest) {
    HooksRead result;
    if (!textutil::trimmed(head).isEmpty())
        return result; // a one-line value is kept, but holds no commands
    for (const QStringList& event : segments(rest)) {
        if (isBlank(event[0]))
            continue;
        const auto keyLine = splitKeyLine(event[0]);
        const bool pre = keyLine && keyLine->first == kPreToolUse;
        const bool post = keyLine && keyLine->first == kPostToolUse;
        if ((!pre && !post) || !textutil::trimmed(keyLine->second).isEmpty()) {
            result.extras.events.append(relativeLines(event));
            continue;
        }
        for (const QStringList& item : segments(event.mid(1))) {
            if (isBlank(item[0]))
                continue;
            if (std::optional<HookCommand> command = readHookItem(item, result.extras))
                (pre ? result.hooks.preToolUse : result.hooks.postToolUse).append(*command);
            else
                (pre ? result.extras.preItems : result.extras.postItems)
                    .append(relativeLines(item));
        }
    }
    return result;
}

} // namespace

struct SkillFormModel::Layout {
    struct Entry {
        Key key = Key::Other;
        QStringList lines; // as read: the key's line and the lines under it
        // An earlier line of a key the form edits: kept only while that field
        // keeps its read value, since it would come back once the later line
        // is left out.
        Key shadowed = Key::Other;
    };
    QList<Entry> entries;

    // The values the fields were read from, and how the lists were written.
    QString name;
    QString description;
    QStringList allowedTools;
    bool toolsListStyle = false;
    SkillHooks hooks;
    HookExtras hookExtras;
};

std::shared_ptr<SkillFormModel> SkillFormModel::parse(const QString& content) {
    std::shared_ptr<SkillFormModel> model(new SkillFormModel());
    model->m_lineEnding = formtext::fileLineEnding(content);

    const FrontmatterLayout cut = frontmatterLayout(content);
    // The form shows texts with "\n" breaks; the file's own ending comes back
    // when the text is written.
    model->m_bodyContent = cut.closing >= 0 ? cut.body : textutil::splitLines(content).join(u'\n');

    auto layout = std::make_shared<Layout>();
    if (cut.closing >= 0) {
        // The block's lines: blank lines before the opening marker and the
        // marker itself are not part of it.
        QStringList lines;
        for (qsizetype i = 0; i < cut.closing; ++i) {
            if (i == cut.opening || (i < cut.opening && isBlank(cut.lines[i])))
                continue;
            lines.append(cut.lines[i]);
        }

        // A later line with the same key replaces the earlier value; the
        // earlier lines are kept as they stand.
        const QList<QStringList> groups = segments(lines);
        QHash<Key, qsizetype> lastOfKey;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (const auto keyLine = splitKeyLine(groups[i][0]);
                keyLine && !isBlank(groups[i][0])) {
                if (const Key key = keyOf(keyLine->first); key != Key::Other)
                    lastOfKey.insert(key, i);
            }
        }

        for (qsizetype i = 0; i < groups.size(); ++i) {
            QStringList group = groups[i];
            const auto keyLine = splitKeyLine(group[0]);
            const Key key = keyLine && !isBlank(group[0]) ? keyOf(keyLine->first) : Key::Other;
            if (key == Key::Other || lastOfKey.value(key) != i) {
                layout->entries.append({Key::Other, group, key});
                continue;
            }
            // Empty lines after a key separate it from the next one: they stay
            // in place when the key is written anew.
            QStringList trailing;
            while (group.size() > 1 && group.last().isEmpty())
                trailing.prepend(group.takeLast());

            const QStringList rest = group.mid(1);
            const int column = indentOf(group[0]);
            switch (key) {
            case Key::Name:
                layout->name = readScalar(keyText(key), keyLine->second, rest, column).text;
                break;
            case Key::Description:
                layout->description = readScalar(keyText(key), keyLine->second, rest, column).text;
                break;
            case Key::Tools: {
                const ToolsRead tools = readTools(keyLine->second, rest, column);
                layout->allowedTools = tools.tools;
                layout->toolsListStyle = tools.listStyle;
                break;
            }
            case Key::Hooks: {
                HooksRead hooks = readHooks(keyLine->second, rest);
                layout->hooks = hooks.hooks;
                layout->hookExtras = std::move(hooks.extras);
                break;
            }
            case Key::Other:
                break;
            }
            layout->entries.append({key, group});
            if (!trailing.isEmpty())
                layout->entries.append({Key::Other, trailing});
        }
    }

    model->m_name = layout->name;
    model->m_description = layout->description;
    model->m_allowedTools = layout->allowedTools;
    model->m_hooks = layout->hooks;
    model->m_layout = std::move(layout);
    return model;
}

QString SkillFormModel::toMarkdown() const {
    static const Layout emptyLayout;
    const Layout& layout = m_layout ? *m_layout : emptyLayout;

    struct Slot {
        Key key;
        const QStringList* original; // null for a key written anew
        QString prefix;              // indentation of the key's line
        Key shadowed = Key::Other;
    };
    const auto prefixOf = [](const QStringList& lines) {
        return lines[0].left(indentOf(lines[0]));
    };

    QList<Slot> order;
    for (const Layout::Entry& entry : layout.entries) {
        order.append({entry.key, &entry.lines,
                      isBlank(entry.lines[0]) ? QString() : prefixOf(entry.lines), entry.shadowed});
    }

    // Keys the file lacks go where the fixed order puts them: after the last
    // known key that comes before them, else before the first known key. They
    // take a neighbour's indentation, so no key ends up nested under another.
    const auto wanted = [&](Key key) {
        switch (key) {
        case Key::Tools:
            return !m_allowedTools.isEmpty();
        case Key::Hooks:
            return !m_hooks.preToolUse.isEmpty() || !m_hooks.postToolUse.isEmpty();
        default:
            return true;
        }
    };
    // An earlier line of a known key counts as that key for placing others.
    const auto placed = [](const Slot& slot) {
        return slot.key != Key::Other ? slot.key : slot.shadowed;
    };
    for (const Key key : kWrittenKeys) {
        const bool present =
            std::any_of(order.begin(), order.end(), [&](const Slot& s) { return s.key == key; });
        if (present || !wanted(key))
            continue;
        qsizetype at = -1;
        QString prefix;
        for (qsizetype i = order.size() - 1; i >= 0 && at < 0; --i) {
            if (placed(order[i]) != Key::Other && placed(order[i]) < key) {
                at = i + 1;
                prefix = order[i].prefix;
            }
        }
        for (qsizetype i = 0; i < order.size() && at < 0; ++i) {
            if (placed(order[i]) != Key::Other) {
                at = i;
                prefix = order[i].prefix;
            }
        }
        if (at < 0) {
            at = 0;
            for (const Slot& slot : order) {
                if (slot.original && !isBlank((*slot.original)[0])) {
                    prefix = slot.prefix;
                    break;
                }
            }
        }
        order.insert(at, {key, nullptr, prefix});
    }

    const auto unchanged = [&](Key key) {
        switch (key) {
        case Key::Name:
            return m_name == layout.name;
        case Key::Description:
            return m_description == layout.description;
        case Key::Tools:
            return m_allowedTools == layout.allowedTools;
        case Key::Hooks:
            return m_hooks == layout.hooks;
        case Key::Other:
            break;
        }
        return true;
    };

    QStringList lines;
    for (const Slot& slot : order) {
        const int column = int(slot.prefix.size());
        switch (slot.key) {
        case Key::Other:
            if (unchanged(slot.shadowed))
                lines += *slot.original;
            break;
        case Key::Name:
        case Key::Description: {
            const QString& value = slot.key == Key::Name ? m_name : m_description;
            if (slot.original && unchanged(slot.key)) {
                lines += *slot.original;
                break;
            }
            const Written written = writeScalar(keyText(slot.key), value, column);
            lines.append(slot.prefix + keyText(slot.key) + QStringLiteral(": ") + written.head);
            lines += written.lines;
            break;
        }
        case Key::Tools: {
            if (slot.original && unchanged(slot.key)) {
                lines += *slot.original;
                break;
            }
            if (m_allowedTools.isEmpty())
                break;
            const QString joined = m_allowedTools.join(QStringLiteral(", "));
            if (!(slot.original && layout.toolsListStyle) && !hasLineBreak(joined) &&
                readTools(joined, {}, column).tools == m_allowedTools) {
                lines.append(slot.prefix + QStringLiteral("allowed-tools: ") + joined);
                break;
            }
            lines.append(slot.prefix + QStringLiteral("allowed-tools:"));
            for (const QString& tool : m_allowedTools) {
                const Written written = writeScalar(QString(), tool, column + 2);
                lines.append(spaces(column + 2) + QStringLiteral("- ") + written.head);
                lines += written.lines;
            }
            break;
        }
        case Key::Hooks: {
            if (slot.original && unchanged(slot.key)) {
                lines += *slot.original;
                break;
            }
            const HookExtras& extras = layout.hookExtras;
            const bool hasPre = !m_hooks.preToolUse.isEmpty() || !extras.preItems.isEmpty();
            const bool hasPost = !m_hooks.postToolUse.isEmpty() || !extras.postItems.isEmpty();
            if (!hasPre && !hasPost && extras.events.isEmpty())
                break;
            lines.append(slot.prefix + QStringLiteral("hooks:"));
            const auto writeEvent = [&](const QString& event, const QList<HookCommand>& commands,
                                        const QList<QStringList>& items) {
                if (commands.isEmpty() && items.isEmpty())
                    return;
                lines.append(spaces(column + 2) + event + u':');
                for (const HookCommand& command : commands) {
                    const Written written = writeScalar(QString(), command.command, column + 6);
                    lines.append(spaces(column + 4) + QStringLiteral("- command: ") + written.head);
                    lines += written.lines;
                    for (const QStringList& keyLines : extras.commandKeys.value(command.id))
                        appendIndented(lines, keyLines, column + 6);
                }
                for (const QStringList& item : items)
                    appendIndented(lines, item, column + 4);
            };
            writeEvent(kPreToolUse, m_hooks.preToolUse, extras.preItems);
            writeEvent(kPostToolUse, m_hooks.postToolUse, extras.postItems);
            for (const QStringList& event : extras.events)
                appendIndented(lines, event, column + 2);
            break;
        }
        }
    }

    QString out = QStringLiteral("---\n");
    for (const QString& line : lines) {
        out += line;
        out += u'\n';
    }
    out += QStringLiteral("---\n");
    // One empty line after the block. Further leading breaks of the body would
    // be dropped by the next read, so they are dropped here and a second pass
    // writes the same text.
    qsizetype start = 0;
    while (start < m_bodyContent.size() && textutil::isNewline(m_bodyContent[start]))
        ++start;
    if (start < m_bodyContent.size()) {
        out += u'\n';
        out += QStringView(m_bodyContent).mid(start);
    }
    return formtext::withLineBreaks(out, m_lineEnding);
}

void SkillFormModel::setName(const QString& name) {
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void SkillFormModel::setDescription(const QString& description) {
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged();
}

void SkillFormModel::setAllowedTools(const QStringList& tools) {
    if (m_allowedTools == tools)
        return;
    m_allowedTools = tools;
    emit allowedToolsChanged();
}

void SkillFormModel::setHooks(const SkillHooks& hooks) {
    m_hooks = hooks;
    emit hooksChanged();
}

void SkillFormModel::setBodyContent(const QString& body) {
    if (m_bodyContent == body)
        return;
    m_bodyContent = body;
    emit bodyContentChanged();
}
