#pragma once

#include "library/skill_template.h"
#include "library/skill_type.h"

#include <QList>
#include <QString>

#include <optional>

// The tree a new skill or rule will produce, as rows: the folder, the main
// file, then a skill template's supporting files.
struct DirectoryPreviewRow {
    enum class Role { folder, mainFile, supportingFile };

    Role role = Role::folder;
    QString symbol;
    QString text;

    bool operator==(const DirectoryPreviewRow&) const = default;
};

// `name` is shown as given; the caller puts a placeholder in for an empty name.
// The supporting files are listed for a skill only.
QList<DirectoryPreviewRow> directoryPreviewRows(SkillType type, const QString& name,
                                                const std::optional<SkillTemplate>& claudeTemplate);

// The symbol of a file by its last extension, compared lower-cased.
QString fileIcon(const QString& fileName);
