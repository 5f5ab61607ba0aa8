/*
 * Gives each sidebar row its symbol and named colour. Folders are matched by exact, case-sensitive
 * name against a fixed table, falling back to a blue folder. Files take their kind's sidebar
 * columns, then a readme check, then a grey document; the FileItem overload forwards its kind and
 * name.
 */
#include "sidebar/sidebar_row_style.h"

#include "model/file_item.h"

FolderRowStyle folderRowStyle(const QString& folderName) {
    struct Entry {
        const char16_t* name;
        const char16_t* symbol;
        NamedColor color;
    };
    // A compile-time table scanned in order; the first exact match wins, so "Commands" or "Agents"
    // fall through to the default.
    static constexpr Entry table[] = {
        {u".claude", u"gearshape.fill", NamedColor::gray},
        {u"commands", u"terminal.fill", NamedColor::orange},
        {u"agents", u"person.2.fill", NamedColor::green},
        {u".cursor", u"cursorarrow.rays", NamedColor::teal},
        {u"rules", u"text.alignleft", NamedColor::teal},
        {u".github", u"airplane", NamedColor::orange},
        {u"instructions", u"doc.text.fill", NamedColor::orange},
        {u".windsurf", u"wind", NamedColor::cyan},
        {u"workflows", u"arrow.triangle.branch", NamedColor::cyan},
    };
    for (const Entry& entry : table) {
        if (folderName == QStringView(entry.name))
            return {QString::fromUtf16(entry.symbol), entry.color};
    }
    return {QStringLiteral("folder.fill"), NamedColor::blue};
}

FileRowStyle fileRowStyle(FileKind kind, const QString& fileName) {
    // A kind with a non-empty sidebar symbol wins before the name is looked at, even for a file
    // named README.md.
    if (QString symbol = fileKindSidebarSymbol(kind); !symbol.isEmpty())
        return {std::move(symbol), fileKindSidebarColor(kind), fileKindSidebarLabel(kind), 0.15};
    // Lowered first, so "README.md" and "Readme.MD" both match; "docs-readme.md" does not.
    if (fileName.toLower() == u"readme.md")
        return {QStringLiteral("book.fill"), NamedColor::brown, QStringLiteral("Documentation"),
                0.15};
    // Plain files get a lighter tile, at 0.10 opacity, and no label line.
    return {QStringLiteral("doc.text.fill"), NamedColor::gray, QString(), 0.10};
}

FileRowStyle fileRowStyle(const FileItem& item) {
    return fileRowStyle(item.kind(), item.name);
}
