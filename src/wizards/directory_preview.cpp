#include "wizards/directory_preview.h"

QList<DirectoryPreviewRow>
directoryPreviewRows(SkillType type, const QString& name,
                     const std::optional<SkillTemplate>& claudeTemplate) {
    using Role = DirectoryPreviewRow::Role;
    const bool skill = type == SkillType::claudeSkill;
    QList<DirectoryPreviewRow> rows;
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
    const QString last = fileName.section(u'/', -1);
    const qsizetype dot = last.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : last.mid(dot + 1).toLower();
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
    if (extension == u"mdc")
        return QStringLiteral("cursorarrow.rays");
    return QStringLiteral("doc");
}
