/*
 * Builds the rows of the tree a new skill or rule will produce, and picks a symbol name for a file
 * by its name. Only a Claude skill with a template lists supporting files, each with its icon from
 * fileIcon.
 */
#include "wizards/directory_preview.h"

#include "model/file_kind.h"

QList<DirectoryPreviewRow>
directoryPreviewRows(SkillType type, const QString& name,
                     const std::optional<SkillTemplate>& claudeTemplate) {
    using Role = DirectoryPreviewRow::Role;
    const bool skill = type == SkillType::claudeSkill;
    QList<DirectoryPreviewRow> rows;
    // A skill's folder row shows the skill's own name, and other types show their type's folder.
    rows.append(
        {Role::folder, QStringLiteral("folder.fill"), skill ? name : skillTypeFolder(type)});
    rows.append({Role::mainFile, QStringLiteral("doc.text.fill"), skillTypeFileName(type, name)});
    if (skill && claudeTemplate) {
        for (const SkillTemplate::SupportingFile& file : claudeTemplate->additionalFiles)
            rows.append({Role::supportingFile, fileIcon(file.filename), file.filename});
    }
    return rows;
}

QString fileIcon(const QString& fileName) {
    // A dot in a folder of the path is no extension.
    const QString last = fileName.section(u'/', -1);
    if (QString icon = commonFileTypeIconName(last); !icon.isEmpty())
        return icon;
    if (last.contains(u'.') && last.section(u'.', -1).toLower() == u"mdc")
        return QStringLiteral("cursorarrow.rays");
    return QStringLiteral("doc");
}
