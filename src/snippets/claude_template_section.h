#pragma once

#include "snippets/section_record.h"

#include <QList>

// A section of CLAUDE.md: inserted by the snippets panel and assembled by the new-file wizard.
struct ClaudeTemplateSection : SectionRecord<ClaudeTemplateSection> {
    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<ClaudeTemplateSection>& all();
};
