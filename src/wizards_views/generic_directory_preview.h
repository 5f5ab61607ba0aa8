#pragma once

#include "library/skill_template.h"
#include "library/skill_type.h"
#include "wizards/directory_preview.h"

#include "ui/glass_card.h"

#include <optional>

class QVBoxLayout;

// The tree a creation will produce: the folder, the main file and a skill
// template's supporting files, in the kind's colour.
class GenericDirectoryPreview : public GlassCard {
    Q_OBJECT
public:
    explicit GenericDirectoryPreview(QWidget* parent = nullptr);

    void setTree(SkillType skillType, const QString& name,
                 const std::optional<SkillTemplate>& claudeTemplate);
    const QList<DirectoryPreviewRow>& rows() const { return m_rows; }

private:
    QVBoxLayout* m_layout = nullptr;
    QList<DirectoryPreviewRow> m_rows;
    std::optional<SkillType> m_type;
};
