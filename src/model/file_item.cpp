/*
 * Classifies a tree entry in two ways. fileType goes by the lower-cased extension of the path's
 * last component. kind tries exact file names first, then the folders on the entry's path, and
 * then falls back on fileType. PathComponents keeps views into the path string it is given, so
 * that string must outlive it. make builds a fresh item with a new id and reads the name and
 * folder status from the file system.
 */
#include "model/file_item.h"

#include <QFileInfo>
#include <QList>
#include <QStringView>

namespace {

// Lower-cased text after the last dot of the name; empty when there is no dot.
QString lowerExtension(QStringView name) {
    // For "notes.tar.MD" the last dot gives "md" and for ".mcp.json" it gives "json"; a name with
    // no dot gives an empty string, which matches no type.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toString().toLower();
}

// Trailing slashes are dropped, but a lone "/" is kept. With no slash, lastIndexOf gives -1 and
// mid(0) returns the whole path; "a/b/" gives "b".
QStringView lastComponent(QStringView path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The components of a path, without the root; the last one is the entry itself.
class PathComponents {
public:
    // Empty parts are skipped, so "/a//b/" gives a and b.
    explicit PathComponents(const QString& path)
        : m_parts(QStringView(path).split(u'/', Qt::SkipEmptyParts)) {}

    bool contains(QStringView component) const { return m_parts.contains(component); }

    // A component other than the entry's own (the last one).
    bool hasAncestor(QStringView component) const {
        // i + 1 < size leaves out the last part, so a file that is itself named "commands" does
        // not count as lying under a commands folder.
        for (qsizetype i = 0; i + 1 < m_parts.size(); ++i) {
            if (m_parts.at(i) == component)
                return true;
        }
        return false;
    }

private:
    QList<QStringView> m_parts;
};

} // namespace

FileItem::FileType FileItem::fileType() const {
    if (isDirectory)
        return FileType::folder;
    const QString extension = lowerExtension(lastComponent(url.toLocalFile()));
    if (extension == u"md" || extension == u"markdown")
        return FileType::markdown;
    if (extension == u"json")
        return FileType::json;
    if (extension == u"yaml" || extension == u"yml")
        return FileType::yaml;
    return FileType::other;
}

FileKind FileItem::kind() const {
    if (isDirectory)
        return FileKind::folder;
    // The exact-name tests are case-sensitive and come before any path test, so a CLAUDE.md inside
    // a commands folder is still a memory file.
    if (name == u"CLAUDE.md" || name == u"CLAUDE.local.md")
        return FileKind::memoryFile;
    if (name == u"SKILL.md")
        return FileKind::skill;
    if (name == u".mcp.json")
        return FileKind::mcpConfig;
    if (name == u"AGENTS.md" || name == u"AGENTS.override.md")
        return FileKind::codexAgents;
    if (name == u"GEMINI.md")
        return FileKind::geminiMemory;
    if (name == u".cursorrules")
        return FileKind::cursorRules;
    if (name == u".windsurfrules")
        return FileKind::windsurfRules;
    if (name == u".aider.conf.yml")
        return FileKind::aiderConfig;
    if (name == u"CONVENTIONS.md")
        return FileKind::aiderConventions;

    // The local path owns the QStringViews that PathComponents keeps.
    const QString path = url.toLocalFile();
    const PathComponents components(path);
    if (name == u"copilot-instructions.md" && components.contains(u".github"))
        return FileKind::copilotInstructions;
    if ((name == u"settings.json" || name == u"settings.local.json") &&
        components.contains(u".claude"))
        return FileKind::settings;
    // The extension is taken from the path's last component, not from name, so "rule.MDC" under
    // .cursor also counts.
    if (lowerExtension(lastComponent(path)) == u"mdc" && components.contains(u".cursor"))
        return FileKind::cursorRule;
    if (name.endsWith(u".instructions.md") && components.hasAncestor(u"instructions") &&
        components.contains(u".github"))
        return FileKind::copilotInstruction;

    const FileType type = fileType();
    // The windsurf tests come first, so .windsurf/workflows/commands/x.md is a workflow. A
    // Markdown file under any folder named commands or agents is matched, whether or not .claude
    // is on its path.
    if (type == FileType::markdown) {
        if (components.hasAncestor(u"rules") && components.contains(u".windsurf"))
            return FileKind::windsurfRule;
        if (components.hasAncestor(u"workflows") && components.contains(u".windsurf"))
            return FileKind::windsurfWorkflow;
        if (components.hasAncestor(u"commands"))
            return FileKind::slashCommand;
        if (components.hasAncestor(u"agents"))
            return FileKind::agent;
    }
    // folder cannot reach this switch, because isDirectory returned earlier; other falls through
    // to FileKind::file.
    switch (type) {
    case FileType::markdown:
        return FileKind::markdown;
    case FileType::json:
        return FileKind::json;
    case FileType::yaml:
        return FileKind::yaml;
    case FileType::folder:
    case FileType::other:
        break;
    }
    return FileKind::file;
}

FileItem FileItem::make(const QString& path) {
    FileItem item;
    item.id = QUuid::createUuid();
    item.url = QUrl::fromLocalFile(path);
    item.name = QFileInfo(path).fileName();
    // QFileInfo::isDir follows symbolic links, so a link to a folder counts as a directory.
    item.isDirectory = QFileInfo(path).isDir();
    return item;
}

QString fileTypeDescription(FileItem::FileType type) {
    switch (type) {
    case FileItem::FileType::folder:
        return QStringLiteral("Folder");
    case FileItem::FileType::markdown:
        return QStringLiteral("Markdown");
    case FileItem::FileType::json:
        return QStringLiteral("JSON");
    case FileItem::FileType::yaml:
        return QStringLiteral("YAML");
    case FileItem::FileType::other:
        return QStringLiteral("Other");
    }
    // Reached only for a value outside the enum's cases.
    return QStringLiteral("Other");
}
