#include "model/skill_form_model.h"

#include "model/form_text.h"
#include "model/frontmatter.h"
#include "model/frontmatter_yaml.h"
#include "platform/text.h"

#include <QHash>

// The form reads the keys it edits with the frontmatter's YAML reader, and the
// hooks layout on top of it. Whatever it does not understand is kept as lines
// and written back unchanged.

namespace {

using namespace frontmatteryaml;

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

// --- Allowed tools -----------------------------------------------------------

// A text of tools separated by commas, plain or in quotation marks; a list
// in brackets; "- " items.
enum class ToolsLayout { text, singleQuoted, doubleQuoted, flow, block };

struct ToolsRead {
    QStringList tools;
    ToolsLayout layout = ToolsLayout::text;
    bool faithful = true; // false: the value is no list or text of tools the form can show
};

// A list in any layout, or a text of tools separated by commas ("Bash, Read").
ToolsRead readTools(const QString& head, const QStringList& rest, int parent) {
    if (const std::optional<ListRead> list = readList(head, rest, parent))
        return {list->items, list->block ? ToolsLayout::block : ToolsLayout::flow, true};
    const Scalar scalar = readScalar(head, rest, parent);
    const FrontmatterValue read = frontmatterValue(scalar, QStringLiteral("allowed-tools"));
    // A mapping, a truth value or a bracket that never closes would be lost
    // by the first tool ticked.
    if (scalar.collection || !read.isText() ||
        (scalar.style == Style::Plain &&
         (read.text().startsWith(u'[') || read.text().startsWith(u'{'))))
        return {{}, ToolsLayout::text, false};
    ToolsRead result;
    if (scalar.style == Style::SingleQuoted)
        result.layout = ToolsLayout::singleQuoted;
    else if (scalar.style == Style::DoubleQuoted)
        result.layout = ToolsLayout::doubleQuoted;
    for (const QString& part : read.text().split(u',', Qt::SkipEmptyParts))
        result.tools.append(textutil::trimmed(part));
    return result;
}

// The allowed-tools key written anew in `layout`, or in the next one that
// can hold the tools: a list in brackets, each tool quoted where it must be;
// a text of tools separated by commas, in the quotation marks it had; "- "
// items.
QStringList writtenTools(const QString& prefix, ToolsLayout layout, const QStringList& tools) {
    const int column = int(prefix.size());
    if (layout == ToolsLayout::flow) {
        QStringList items;
        for (const QString& tool : tools) {
            const Written written = writeScalar(tool, column);
            const bool flowSafe =
                written.lines.isEmpty() &&
                !std::any_of(written.head.begin(), written.head.end(),
                             [](QChar c) { return QStringView(u",[]{}").contains(c); });
            items.append(flowSafe ? written.head
                                  : writeScalar(tool, column, Style::DoubleQuoted).head);
        }
        const QString flow = u'[' + items.join(QStringLiteral(", ")) + u']';
        if (readTools(flow, {}, column).tools == tools)
            return {prefix + QStringLiteral("allowed-tools: ") + flow};
    }
    const QString joined = tools.join(QStringLiteral(", "));
    if (layout == ToolsLayout::singleQuoted || layout == ToolsLayout::doubleQuoted) {
        const Written written = writeScalar(
            joined, column,
            layout == ToolsLayout::singleQuoted ? Style::SingleQuoted : Style::DoubleQuoted);
        if (written.lines.isEmpty() && readTools(written.head, {}, column).tools == tools)
            return {prefix + QStringLiteral("allowed-tools: ") + written.head};
    }
    if (layout == ToolsLayout::text && isPlainSafe(joined) &&
        readTools(joined, {}, column).tools == tools)
        return {prefix + QStringLiteral("allowed-tools: ") + joined};
    QStringList lines{prefix + QStringLiteral("allowed-tools:")};
    for (const QString& tool : tools) {
        const Written written = writeScalar(tool, column + 2);
        lines.append(spaces(column + 2) + QStringLiteral("- ") + written.head);
        lines += written.lines;
    }
    return lines;
}

// Whether a name or description stands in a layout the form cannot show as
// its text: a list, a mapping or a truth value.
bool faithfulText(const QString& head, const QStringList& rest, int parent, const Scalar& scalar,
                  const FrontmatterValue& value) {
    if (scalar.collection || !value.isText() || readList(head, rest, parent))
        return false;
    const QString text = value.text();
    return !(scalar.style == Style::Plain && text.startsWith(u'{') && text.endsWith(u'}'));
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
    HookCommand command{QUuid::createUuid(),
                        readScalar(keyLine->second, entries[commandIndex].mid(1), keyColumn).text};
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

// The fields the form edits.
struct Fields {
    QString name;
    QString description;
    QStringList allowedTools;
    SkillFormModel::SkillHooks hooks;
};

// The frontmatter as it was read: the lines of every key in order, and the
// values the form's fields were read from.
struct ReadFrontmatter {
    struct Entry {
        Key key = Key::Other;
        QStringList lines; // as read: the key's line and the lines under it
        // An earlier line of a key the form edits: kept only while that field
        // keeps its read value, since it would come back once the later line
        // is left out.
        Key shadowed = Key::Other;
    };
    QList<Entry> entries;

    Fields read;
    SkillFormModel::KeptFields kept; // keys always written back as they stood
    // How the values stood, so a new value keeps the look where it can.
    Style nameStyle = Style::Plain;
    Style descriptionStyle = Style::Plain;
    ToolsLayout toolsLayout = ToolsLayout::text;
    // The allowed-tools lines as read when they held no tools ("[]", "''", no
    // value): the last tool unticked gives them back instead of taking the key.
    std::optional<QStringList> emptyTools;
    // The tools of the saved file's list over lines that a comma follows:
    // an untick of the tool after one keeps that comma, and takes out any
    // other, which a tick put there (see frontmatteryaml::editList).
    QStringList commasKept;
    HookExtras hookExtras;

    bool isKept(Key key) const {
        return (key == Key::Name && kept.name) || (key == Key::Description && kept.description) ||
               (key == Key::Tools && kept.allowedTools);
    }

    bool unchanged(Key key, const Fields& fields) const {
        if (isKept(key))
            return true;
        switch (key) {
        case Key::Name:
            return fields.name == read.name;
        case Key::Description:
            return fields.description == read.description;
        case Key::Tools:
            return fields.allowedTools == read.allowedTools;
        case Key::Hooks:
            return fields.hooks == read.hooks;
        case Key::Other:
            break;
        }
        return true;
    }
};

// One key of the written frontmatter, in its place.
struct Slot {
    Key key;
    const QStringList* original; // null for a key written anew
    QString prefix;              // indentation of the key's line
    Key shadowed = Key::Other;
};

bool wanted(Key key, const Fields& fields) {
    switch (key) {
    case Key::Tools:
        return !fields.allowedTools.isEmpty();
    case Key::Hooks:
        return !fields.hooks.preToolUse.isEmpty() || !fields.hooks.postToolUse.isEmpty();
    default:
        return true;
    }
}

// Keys the file lacks go where the fixed order puts them: after the last
// known key that comes before them, else before the first known key. They
// take a neighbour's indentation, so no key ends up nested under another.
void placeMissingKeys(QList<Slot>& order, const Fields& fields) {
    // An earlier line of a known key counts as that key for placing others.
    const auto placed = [](const Slot& slot) {
        return slot.key != Key::Other ? slot.key : slot.shadowed;
    };
    for (const Key key : kWrittenKeys) {
        const bool present =
            std::any_of(order.begin(), order.end(), [&](const Slot& s) { return s.key == key; });
        if (present || !wanted(key, fields))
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
            // After the blank and comment lines that open the block: lines
            // under them would otherwise be read as the new key's value.
            at = !order.isEmpty() && order[0].original && opensNoGroup((*order[0].original)[0]) ? 1
                                                                                                : 0;
            for (const Slot& slot : order) {
                if (slot.original && !opensNoGroup((*slot.original)[0])) {
                    prefix = slot.prefix;
                    break;
                }
            }
        }
        order.insert(at, {key, nullptr, prefix});
    }
}

void writeHooks(const Slot& slot, const SkillFormModel::SkillHooks& hooks, const HookExtras& extras,
                QStringList& lines) {
    const int column = int(slot.prefix.size());
    const bool hasPre = !hooks.preToolUse.isEmpty() || !extras.preItems.isEmpty();
    const bool hasPost = !hooks.postToolUse.isEmpty() || !extras.postItems.isEmpty();
    if (!hasPre && !hasPost && extras.events.isEmpty())
        return;
    lines.append(slot.prefix + QStringLiteral("hooks:"));
    const auto writeEvent = [&](const QString& event, const QList<HookCommand>& commands,
                                const QList<QStringList>& items) {
        if (commands.isEmpty() && items.isEmpty())
            return;
        lines.append(spaces(column + 2) + event + u':');
        for (const HookCommand& command : commands) {
            const Written written = writeScalar(command.command, column + 6);
            lines.append(spaces(column + 4) + QStringLiteral("- command: ") + written.head);
            lines += written.lines;
            for (const QStringList& keyLines : extras.commandKeys.value(command.id))
                appendIndented(lines, keyLines, column + 6);
        }
        for (const QStringList& item : items)
            appendIndented(lines, item, column + 4);
    };
    writeEvent(kPreToolUse, hooks.preToolUse, extras.preItems);
    writeEvent(kPostToolUse, hooks.postToolUse, extras.postItems);
    for (const QStringList& event : extras.events)
        appendIndented(lines, event, column + 2);
}

// Writes one key: its lines as read while its field keeps the read value,
// else the field's value anew.
void writeKey(const Slot& slot, const Fields& fields, const ReadFrontmatter& read,
              QStringList& lines) {
    if (slot.key == Key::Other) {
        if (read.unchanged(slot.shadowed, fields))
            lines += *slot.original;
        return;
    }
    if (slot.original && read.unchanged(slot.key, fields)) {
        lines += *slot.original;
        return;
    }
    const int column = int(slot.prefix.size());
    switch (slot.key) {
    case Key::Name:
    case Key::Description: {
        const QString& value = slot.key == Key::Name ? fields.name : fields.description;
        const Style style = slot.key == Key::Name ? read.nameStyle : read.descriptionStyle;
        const Written written =
            writeScalar(value, column, slot.original ? std::optional(style) : std::nullopt);
        lines.append(slot.prefix + keyText(slot.key) + QStringLiteral(": ") + written.head);
        lines += written.lines;
        break;
    }
    case Key::Tools:
        if (!fields.allowedTools.isEmpty())
            lines += writtenTools(slot.prefix, slot.original ? read.toolsLayout : ToolsLayout::text,
                                  fields.allowedTools);
        break;
    case Key::Hooks:
        writeHooks(slot, fields.hooks, read.hookExtras, lines);
        break;
    case Key::Other:
        break;
    }
}

// The keys of the frontmatter as read, each in its place.
QList<Slot> slotsOf(const ReadFrontmatter& read) {
    QList<Slot> order;
    for (const ReadFrontmatter::Entry& entry : read.entries) {
        const QString& first = entry.lines[0];
        order.append({entry.key, &entry.lines,
                      opensNoGroup(first) ? QString() : first.left(indentOf(first)),
                      entry.shadowed});
    }
    return order;
}

// The allowed-tools key of the frontmatter made to hold `tools`, as a tick
// or an untick of a chip changes it: `inPlace`, one item added or taken out
// in the list's own layout, every other line, comment and quotation mark as
// it stood; else the key written anew in its layout. The key's lines are
// kept as the read ones, so the next change starts from them, as it would
// from the text read again; a key the file lacked is put where the fixed
// order puts it. Without tools the key goes back to the lines it had when
// the file listed none; a key read with tools goes, and so do earlier lines of
// it that would otherwise count.
void editTools(ReadFrontmatter& read, const QStringList& tools, bool inPlace) {
    auto entry = std::find_if(read.entries.begin(), read.entries.end(),
                              [](const ReadFrontmatter::Entry& e) { return e.key == Key::Tools; });
    if (tools.isEmpty() && read.emptyTools && entry != read.entries.end()) {
        entry->lines = *read.emptyTools;
        read.read.allowedTools.clear();
        const int column = indentOf(entry->lines[0]);
        read.toolsLayout =
            readTools(splitKeyLine(entry->lines[0])->second, entry->lines.mid(1), column).layout;
        return;
    }
    if (tools.isEmpty()) {
        read.entries.removeIf([](const ReadFrontmatter::Entry& e) {
            return e.key == Key::Tools || e.shadowed == Key::Tools;
        });
        read.read.allowedTools.clear();
        return;
    }
    std::optional<QStringList> lines;
    if (entry == read.entries.end()) {
        QList<Slot> order = slotsOf(read);
        placeMissingKeys(order, Fields{QString(), QString(), tools, {}});
        qsizetype at = 0;
        QString prefix;
        for (const Slot& slot : std::as_const(order)) {
            if (slot.key == Key::Tools) {
                prefix = slot.prefix;
                break;
            }
            if (slot.original)
                ++at;
        }
        lines = writtenTools(prefix, ToolsLayout::text, tools);
        entry = read.entries.insert(at, {Key::Tools, *lines});
    }
    const int column = indentOf(entry->lines[0]);
    const auto readBack = [column](const QStringList& written) {
        return readTools(splitKeyLine(written[0])->second, written.mid(1), column);
    };
    if (!lines && inPlace)
        lines =
            editList(entry->lines, tools, FrontmatterListText::commaSeparated, &read.commasKept);
    if (!lines || readBack(*lines).tools != tools || !readBack(*lines).faithful)
        lines = writtenTools(entry->lines[0].left(column), read.toolsLayout, tools);
    entry->lines = *lines;
    read.read.allowedTools = tools;
    read.toolsLayout = readBack(*lines).layout;
}

} // namespace

struct SkillFormModel::Layout : ReadFrontmatter {};

namespace {

QStringList toolsBeforeCommas(const ReadFrontmatter& read) {
    for (const ReadFrontmatter::Entry& entry : read.entries) {
        if (entry.key == Key::Tools)
            return itemsBeforeCommas(entry.lines);
    }
    return {};
}

} // namespace

std::shared_ptr<SkillFormModel> SkillFormModel::parse(const QString& content,
                                                      const std::optional<QString>& savedText) {
    std::shared_ptr<SkillFormModel> model(new SkillFormModel());
    model->m_lineEnding = formtext::fileLineEnding(content);

    const FrontmatterLayout cut = frontmatterLayout(content);
    model->m_byteOrderMark = cut.byteOrderMark;
    if (!content.isEmpty())
        model->m_finalLineBreak = formtext::endsWithLineBreak(content);
    // The form shows texts with "\n" breaks; the file's own ending comes back
    // when the text is written.
    model->m_bodyContent =
        cut.closing >= 0
            ? cut.body()
            : textutil::splitLines(QStringView(content).mid(cut.byteOrderMark ? 1 : 0)).join(u'\n');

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
        const QList<QStringList> groups = keyGroups(lines);
        QHash<Key, qsizetype> lastOfKey;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (const auto keyLine = splitKeyLine(groups[i][0]);
                keyLine && !isBlankOrComment(groups[i][0])) {
                if (const Key key = keyOf(keyLine->first); key != Key::Other)
                    lastOfKey.insert(key, i);
            }
        }

        for (qsizetype i = 0; i < groups.size(); ++i) {
            QStringList group = groups[i];
            const auto keyLine = splitKeyLine(group[0]);
            const Key key =
                keyLine && !isBlankOrComment(group[0]) ? keyOf(keyLine->first) : Key::Other;
            if (key == Key::Other || lastOfKey.value(key) != i) {
                layout->entries.append({Key::Other, group, key});
                continue;
            }
            // Empty lines after a key separate it from the next one, and comment
            // lines no deeper than the key stand between keys: they stay in
            // place when the key is written anew.
            const int column = indentOf(group[0]);
            QStringList trailing;
            while (group.size() > 1 &&
                   (group.last().isEmpty() ||
                    (isComment(group.last()) && indentOf(group.last()) <= column)))
                trailing.prepend(group.takeLast());

            const QStringList rest = group.mid(1);
            // A block that keeps its final line breaks takes the empty lines
            // after it too.
            const auto readText = [&](Style& style, bool& kept) {
                const Scalar scalar = readScalar(keyLine->second, groups[i].mid(1), column);
                style = scalar.style;
                const FrontmatterValue value = frontmatterValue(scalar, keyText(key));
                kept = !faithfulText(keyLine->second, rest, column, scalar, value);
                return value.isText() ? value.text() : QString();
            };
            switch (key) {
            case Key::Name:
                layout->read.name = readText(layout->nameStyle, layout->kept.name);
                break;
            case Key::Description:
                layout->read.description =
                    readText(layout->descriptionStyle, layout->kept.description);
                break;
            case Key::Tools: {
                const ToolsRead tools = readTools(keyLine->second, rest, column);
                layout->read.allowedTools = tools.tools;
                layout->toolsLayout = tools.layout;
                layout->kept.allowedTools = !tools.faithful;
                break;
            }
            case Key::Hooks: {
                HooksRead hooks = readHooks(keyLine->second, rest);
                layout->read.hooks = hooks.hooks;
                layout->hookExtras = std::move(hooks.extras);
                break;
            }
            case Key::Other:
                break;
            }
            if (key == Key::Tools && !layout->kept.allowedTools &&
                layout->read.allowedTools.isEmpty())
                layout->emptyTools = group;
            layout->entries.append({key, group});
            if (!trailing.isEmpty())
                layout->entries.append({Key::Other, trailing});
        }
    }

    model->m_name = layout->read.name;
    model->m_description = layout->read.description;
    model->m_allowedTools = layout->read.allowedTools;
    model->m_hooks = layout->read.hooks;
    if (savedText && *savedText != content) {
        // What the last untick gives back and which commas stay come from
        // the saved file, so a text read again edits as the one it came from.
        const std::shared_ptr<const Layout> saved = parse(*savedText)->m_layout;
        layout->commasKept = toolsBeforeCommas(*saved);
        if (!layout->emptyTools)
            layout->emptyTools = saved->emptyTools;
    } else {
        layout->commasKept = toolsBeforeCommas(*layout);
    }
    model->m_layout = std::move(layout);
    return model;
}

QString SkillFormModel::toMarkdown() const {
    static const Layout emptyLayout;
    const Layout& layout = m_layout ? *m_layout : emptyLayout;
    const Fields fields{m_name, m_description, m_allowedTools, m_hooks};

    QList<Slot> order = slotsOf(layout);
    placeMissingKeys(order, fields);

    QStringList lines;
    for (const Slot& slot : order)
        writeKey(slot, fields, layout, lines);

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
    if (m_finalLineBreak)
        formtext::setFinalLineBreak(out, *m_finalLineBreak);
    if (m_byteOrderMark)
        out.prepend(QChar(0xfeff));
    return formtext::withLineBreaks(out, m_lineEnding);
}

void SkillFormModel::setName(const QString& name) {
    if (m_name == name || keptFields().name)
        return;
    m_name = name;
    emit nameChanged();
}

void SkillFormModel::setDescription(const QString& description) {
    if (m_description == description || keptFields().description)
        return;
    m_description = description;
    emit descriptionChanged();
}

void SkillFormModel::setAllowedTools(const QStringList& tools) {
    if (m_allowedTools == tools || keptFields().allowedTools)
        return;
    m_allowedTools = tools;
    if (m_layout) {
        const std::shared_ptr<const Layout> before = m_layout;
        auto edited = std::make_shared<Layout>(*before);
        editTools(*edited, tools, true);
        m_layout = std::move(edited);
        // Items edited in place at the key's own column can read as one list
        // with a stray "- " line after the key: then the key is written anew.
        if (parse(toMarkdown())->allowedTools() != tools) {
            auto anew = std::make_shared<Layout>(*before);
            editTools(*anew, tools, false);
            m_layout = std::move(anew);
        }
    }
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

SkillFormModel::KeptHooks SkillFormModel::keptHooks() const {
    if (!m_layout)
        return {};
    const HookExtras& extras = m_layout->hookExtras;
    return {!extras.preItems.isEmpty(), !extras.postItems.isEmpty(), !extras.events.isEmpty()};
}

SkillFormModel::KeptFields SkillFormModel::keptFields() const {
    return m_layout ? m_layout->kept : KeptFields();
}
