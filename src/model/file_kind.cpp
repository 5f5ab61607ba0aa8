#include "model/file_kind.h"

namespace {

struct KindInfo {
    const char16_t* displayName;
    const char16_t* iconName;
    NamedColor color;
};

// Indexed by the enumeration's order.
constexpr KindInfo kindTable[fileKindCount] = {
    {u"Folder", u"folder.fill", NamedColor::accent},
    {u"Memory File", u"doc.text.fill", NamedColor::blue},
    {u"Settings", u"gearshape.fill", NamedColor::gray},
    {u"Slash Command", u"terminal.fill", NamedColor::orange},
    {u"Skill", u"brain.head.profile", NamedColor::purple},
    {u"Agent", u"person.crop.circle.fill", NamedColor::green},
    {u"MCP Config", u"plug.fill", NamedColor::cyan},
    {u"Codex Agents", u"person.2.fill", NamedColor::green},
    {u"Gemini Memory", u"diamond.fill", NamedColor::indigo},
    {u"Cursor Rules", u"cursorarrow.rays", NamedColor::teal},
    {u"Cursor Rule", u"cursorarrow.rays", NamedColor::teal},
    {u"Copilot Instructions", u"airplane", NamedColor::orange},
    {u"Copilot Instruction", u"airplane", NamedColor::orange},
    {u"Windsurf Rules", u"wind", NamedColor::cyan},
    {u"Windsurf Rule", u"wind", NamedColor::cyan},
    {u"Windsurf Workflow", u"wind.circle", NamedColor::cyan},
    {u"Aider Config", u"gearshape.2.fill", NamedColor::mint},
    {u"Aider Conventions", u"book.closed.fill", NamedColor::mint},
    {u"Markdown", u"doc.text", NamedColor::primary},
    {u"JSON", u"curlybraces", NamedColor::orange},
    {u"YAML", u"list.bullet.rectangle", NamedColor::purple},
    {u"File", u"doc.fill", NamedColor::secondary},
};

const KindInfo& info(FileKind kind) {
    const int index = int(kind);
    return kindTable[(index >= 0 && index < fileKindCount) ? index : int(FileKind::file)];
}

} // namespace

QString fileKindDisplayName(FileKind kind) {
    return QString::fromUtf16(info(kind).displayName);
}

QString fileKindIconName(FileKind kind) {
    return QString::fromUtf16(info(kind).iconName);
}

NamedColor fileKindIconColor(FileKind kind) {
    return info(kind).color;
}

QString commonFileTypeIconName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    if (extension == u"md" || extension == u"markdown")
        return QStringLiteral("doc.text");
    if (extension == u"json")
        return QStringLiteral("curlybraces");
    if (extension == u"yaml" || extension == u"yml")
        return QStringLiteral("list.bullet.rectangle");
    if (extension == u"sh" || extension == u"bash")
        return QStringLiteral("terminal");
    if (extension == u"py")
        return QStringLiteral("chevron.left.forwardslash.chevron.right");
    return QString();
}
