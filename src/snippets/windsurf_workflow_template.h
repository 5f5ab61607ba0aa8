#pragma once

#include "snippets/section_record.h"

#include <QList>

// A whole Windsurf workflow, for the creation wizard.
struct WindsurfWorkflowTemplate : SectionRecord<WindsurfWorkflowTemplate> {
    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<WindsurfWorkflowTemplate>& all();
};
